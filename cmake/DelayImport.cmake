# vyr_delay_import(NAME DEF): an interface library NAME that links a delay-import library
# made from DEF (dlltool -y) together with delayimp. The DLL is then absent from the import
# table and is loaded on first use, through the program's restricted DLL search.
find_program(VYR_DLLTOOL i686-w64-mingw32-dlltool REQUIRED)

function(vyr_delay_import name def)
  set(lib ${CMAKE_CURRENT_BINARY_DIR}/lib${name}.a)
  add_custom_command(OUTPUT ${lib}
    COMMAND ${VYR_DLLTOOL} -d ${def} -y ${lib} -k
    DEPENDS ${def}
    COMMENT "Delay-import library ${name}")
  add_custom_target(${name}_library DEPENDS ${lib})
  add_library(${name} INTERFACE)
  add_dependencies(${name} ${name}_library)
  target_link_libraries(${name} INTERFACE ${lib} delayimp)
endfunction()
