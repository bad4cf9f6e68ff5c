include_guard(GLOBAL)

# vyr_add_program_identity(TARGET NAME name DESCRIPTION text)
# Adds to TARGET's sources what Windows reads of a program before it runs: the manifest
# (asInvoker, so that UAC's installer detection never elevates it) and a version block,
# language 2052, both made from the templates in cmake/identity. Every program of the
# product has them: NAME is its file name without ".exe", DESCRIPTION its own words.
function(vyr_add_program_identity target)
  set(VYR_PRODUCT_VERSION 1.0.14.0)
  set(VYR_PRODUCT_NAME "Vyr浏览器")
  set(VYR_COMPANY Quellfarn)
  cmake_parse_arguments(P "" "NAME;DESCRIPTION" "" ${ARGN})
  set(VYR_NAME ${P_NAME})
  set(VYR_DESCRIPTION ${P_DESCRIPTION})
  string(REPLACE "." "," VYR_VERSION_COMMAS ${VYR_PRODUCT_VERSION})
  set(VYR_MANIFEST ${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}.manifest)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${P_NAME}-identity.rc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/identity/program.manifest.in ${VYR_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/identity/program-identity.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  set_source_files_properties(${rc} PROPERTIES COMPILE_FLAGS --codepage=65001 OBJECT_DEPENDS ${VYR_MANIFEST})
endfunction()
