include_guard(GLOBAL)

# vyr_add_package_resource(TARGET PACKAGE file [DEPENDS target...])
# An object library holding `file` as resource "FILE" 143 and the build's record of its
# check value as resource "CHECK" 143 (tools/package-check), both language 2052
# (Chinese, PRC). Link it into an executable to carry that package. The build fails when
# the package's own check value does not match its bytes.
function(vyr_add_package_resource target)
  cmake_parse_arguments(P "" "PACKAGE" "DEPENDS" ${ARGN})
  get_filename_component(P_PACKAGE "${P_PACKAGE}" ABSOLUTE BASE_DIR "${CMAKE_BINARY_DIR}")
  if(NOT P_DEPENDS AND NOT EXISTS "${P_PACKAGE}")
    message(FATAL_ERROR "No package file at ${P_PACKAGE}")
  endif()
  set(check ${CMAKE_CURRENT_BINARY_DIR}/${target}.check)
  set(check_tool ${PROJECT_SOURCE_DIR}/tools/package-check)
  add_custom_command(OUTPUT ${check}
    COMMAND ${check_tool} ${P_PACKAGE} ${check}
    DEPENDS ${P_PACKAGE} ${check_tool} ${PROJECT_SOURCE_DIR}/tools/packing/package_check.py ${P_DEPENDS}
    COMMENT "Recording the check value of ${P_PACKAGE}")
  add_custom_target(${target}_check DEPENDS ${check})
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  file(GENERATE OUTPUT ${rc} CONTENT "LANGUAGE 4, 2\n143 FILE \"${P_PACKAGE}\"\n143 CHECK \"${check}\"\n")
  add_library(${target} OBJECT ${rc})
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS "${P_PACKAGE};${check}")
  add_dependencies(${target} ${target}_check)
  if(P_DEPENDS)
    add_dependencies(${target} ${P_DEPENDS})
  endif()
endfunction()
