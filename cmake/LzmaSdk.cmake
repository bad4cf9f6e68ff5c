# Checks that VYR_LZMA_SDK_DIR holds the LZMA SDK's C sources, version 26.02 or later (the
# decoder's interface and speed this build is made for), and names the version it found.
set(vyr_lzma_sdk_minimum 26.02)
set(vyr_lzma_sdk_version_header ${VYR_LZMA_SDK_DIR}/7zVersion.h)
if(NOT EXISTS ${VYR_LZMA_SDK_DIR}/LzmaDec.c OR NOT EXISTS ${vyr_lzma_sdk_version_header})
  message(FATAL_ERROR "No LZMA SDK C sources in ${VYR_LZMA_SDK_DIR}: run tools/install-deps.sh, which fetches "
                      "them from Debian's 7zip source package, or set VYR_LZMA_SDK_DIR to a C/ folder of 7-Zip "
                      "${vyr_lzma_sdk_minimum} or later.")
endif()
file(STRINGS ${vyr_lzma_sdk_version_header} vyr_lzma_sdk_major REGEX "^#define MY_VER_MAJOR ")
file(STRINGS ${vyr_lzma_sdk_version_header} vyr_lzma_sdk_minor REGEX "^#define MY_VER_MINOR ")
string(REGEX REPLACE "^#define MY_VER_MAJOR +([0-9]+).*" "\\1" vyr_lzma_sdk_major "${vyr_lzma_sdk_major}")
string(REGEX REPLACE "^#define MY_VER_MINOR +([0-9]+).*" "\\1" vyr_lzma_sdk_minor "${vyr_lzma_sdk_minor}")
if(vyr_lzma_sdk_minor LESS 10)
  set(vyr_lzma_sdk_minor 0${vyr_lzma_sdk_minor})
endif()
set(VYR_LZMA_SDK_VERSION ${vyr_lzma_sdk_major}.${vyr_lzma_sdk_minor})
if(VYR_LZMA_SDK_VERSION VERSION_LESS vyr_lzma_sdk_minimum)
  message(FATAL_ERROR "The LZMA SDK in ${VYR_LZMA_SDK_DIR} is version ${VYR_LZMA_SDK_VERSION}; the build needs "
                      "${vyr_lzma_sdk_minimum} or later (tools/install-deps.sh fetches it).")
endif()
message(STATUS "LZMA SDK ${VYR_LZMA_SDK_VERSION} from ${VYR_LZMA_SDK_DIR}")
