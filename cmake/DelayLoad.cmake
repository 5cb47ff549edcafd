# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Windows loads the DLLs of a program's import table before the program runs, and for every
# DLL that is not one of its KnownDLLs it looks in the program's own folder first. The program
# is run from USB sticks, network shares and download folders, where a DLL planted beside it
# under such a name would be loaded into it. The system DLLs below are imported by Qt and are
# not KnownDLLs: a target that calls delay_load_system_libraries() takes them through
# delay-import libraries instead, so that each is loaded at its first call, after
# platform::RestrictLibrarySearchToTheSystemFolder() has limited every search to the system
# folder. (The load configuration's DependentLoadFlags would do the same, but GNU ld cannot
# write a load configuration, and Debian's MinGW gcc links with GNU ld alone.)
#
# Qt names these libraries by their bare names (-lversion): the delay-import library of the same
# name, in a folder searched first, takes the place of the import library. tests/executable
# checks the program's import table, so a DLL missing here shows.
set(DELAY_LOADED_SYSTEM_LIBRARIES
  authz d3d9 d3d11 d3d12 dcomp d2d1 dwmapi dwrite dxgi netapi32 userenv uxtheme version winmm
  wtsapi32)

find_program(MINGW_NM NAMES ${CMAKE_NM} x86_64-w64-mingw32-nm REQUIRED)
find_program(MINGW_DLLTOOL NAMES ${CMAKE_DLLTOOL} x86_64-w64-mingw32-dlltool REQUIRED)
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
      COMMAND ${CMAKE_COMMAND} -DNM=${MINGW_NM} -DDLLTOOL=${MINGW_DLLTOOL}
        -DIMPORT_LIBRARY=${IMPORT_LIBRARY_${name}} -DDLL=${name}.dll -DOUTPUT=${output}
        -P ${_delay_load_script}
      DEPENDS ${_delay_load_script} ${IMPORT_LIBRARY_${name}}
      VERBATIM)
    list(APPEND made ${output})
  endforeach()
  add_custom_target(${target}_delay_import DEPENDS ${made})
  add_dependencies(${target} ${target}_delay_import)
  target_link_directories(${target} BEFORE PRIVATE ${folder})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${made})
endfunction()
