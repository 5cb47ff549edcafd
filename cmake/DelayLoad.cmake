# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Windows loads the DLLs of a program's import table before the program runs, and for every
# DLL that is not one of its KnownDLLs it looks in the program's own folder first. The program
# is run from USB sticks, network shares and download folders, where a DLL planted beside it
# under such a name would be loaded into it. The system DLLs below are imported by Qt and are
# not KnownDLLs: a target that calls delay_load_system_libraries() has the linker (lld)
# delay-load them, so that each is loaded at its first call, with the search limited to the
# system folder: by the load configuration's DependentLoadFlags (app/LoadConfiguration_win.cpp),
# and by platform::RestrictLibrarySearchToTheSystemFolder() once the program runs.
#
# lld delay-loads only what an import library of its own format names: Qt names these
# libraries by their bare names (-lversion), and the import library of the same name made here
# from MinGW-w64's, in a folder searched first, takes its place. tests/executable checks the
# program's import table, so a DLL missing here shows.
set(DELAY_LOADED_SYSTEM_LIBRARIES
  authz d3d9 d3d11 d3d12 dcomp d2d1 dwmapi dwrite dxgi netapi32 userenv uxtheme version winmm
  wtsapi32)

find_program(MINGW_NM NAMES ${CMAKE_NM} ${triplet}-nm REQUIRED)
find_program(LLVM_DLLTOOL NAMES llvm-dlltool-19 PATHS /usr/lib/llvm-19/bin REQUIRED)
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(_delay_load_machine i386)
else()
  set(_delay_load_machine i386:x86-64)
endif()
set(_delay_load_script ${CMAKE_CURRENT_LIST_DIR}/MakeDelayImportLibrary.cmake)

function(delay_load_system_libraries target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}-delay-import)
  set(made "")
  foreach(name IN LISTS DELAY_LOADED_SYSTEM_LIBRARIES)
    find_library(IMPORT_LIBRARY_${name} NAMES lib${name}.a NO_CACHE)
    if(NOT IMPORT_LIBRARY_${name})
      continue()
    endif()
    set(output ${folder}/lib${name}.a)
    add_custom_command(OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DNM=${MINGW_NM} -DDLLTOOL=${LLVM_DLLTOOL}
        -DMACHINE=${_delay_load_machine} -DIMPORT_LIBRARY=${IMPORT_LIBRARY_${name}}
        -DDLL=${name}.dll -DOUTPUT=${output} -P ${_delay_load_script}
      DEPENDS ${_delay_load_script} ${IMPORT_LIBRARY_${name}}
      VERBATIM)
    list(APPEND made ${output})
    target_link_options(${target} PRIVATE -Wl,--delayload=${name}.dll)
  endforeach()
  add_custom_target(${target}_delay_import DEPENDS ${made})
  add_dependencies(${target} ${target}_delay_import)
  target_link_directories(${target} BEFORE PRIVATE ${folder})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${made})
endfunction()
