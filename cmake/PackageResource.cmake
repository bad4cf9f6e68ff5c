include_guard(GLOBAL)

# vyr_add_package_resource(TARGET PACKAGE file [DEPENDS target...])
# An object library holding `file` as resource "FILE" 143, language 2052 (Chinese, PRC).
# Link it into an executable to carry that package.
function(vyr_add_package_resource target)
  cmake_parse_arguments(P "" "PACKAGE" "DEPENDS" ${ARGN})
  get_filename_component(P_PACKAGE "${P_PACKAGE}" ABSOLUTE BASE_DIR "${CMAKE_BINARY_DIR}")
  if(NOT P_DEPENDS AND NOT EXISTS "${P_PACKAGE}")
    message(FATAL_ERROR "No package file at ${P_PACKAGE}")
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  file(GENERATE OUTPUT ${rc} CONTENT "LANGUAGE 4, 2\n143 FILE \"${P_PACKAGE}\"\n")
  add_library(${target} OBJECT ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${P_PACKAGE})
  if(P_DEPENDS)
    add_dependencies(${target} ${P_DEPENDS})
  endif()
endfunction()
