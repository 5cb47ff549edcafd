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

# The delay-load helper writes each function's address into the import address table at its
# first call, so the linker must leave that table writable. GNU ld 2.44 (Debian 13's MinGW-w64
# binutils) makes the .idata section that holds it read-only, and a program that delay-loads
# then faults at its first call into a delay-loaded DLL, on Windows as under Wine (binutils bug
# 32264, mended upstream after 2.44). Debian's MinGW gcc runs its own ld and no other, so with
# such a linker the system DLLs stay in the import table, protected by nothing, and the build
# says so: the files handed out are to be built where the linker is sound (Debian 12).
if(NOT DEFINED DELAY_LOAD_WORKS)
  set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/delay-load-probe)
  file(WRITE ${probe}/probe.cpp "int main() { return 0; }\n")
  try_compile(linked ${probe}/build SOURCES ${probe}/probe.cpp COPY_FILE ${probe}/probe.exe)
  find_program(MINGW_OBJDUMP NAMES ${CMAKE_OBJDUMP} x86_64-w64-mingw32-objdump REQUIRED)
  execute_process(COMMAND ${MINGW_OBJDUMP} -h ${probe}/probe.exe OUTPUT_VARIABLE sections)
  if(NOT linked OR NOT sections MATCHES "\\.idata[^\n]*\n[^\n]*DATA")
    message(FATAL_ERROR "could not link a program to see how the linker lays out .idata")
  endif()
  if(sections MATCHES "\\.idata[^\n]*\n[^\n]*READONLY")
    set(DELAY_LOAD_WORKS OFF CACHE BOOL "The linker leaves the import address table writable")
  else()
    set(DELAY_LOAD_WORKS ON CACHE BOOL "The linker leaves the import address table writable")
  endif()
endif()
if(NOT DELAY_LOAD_WORKS)
  message(WARNING "This linker makes the import table read-only (GNU ld 2.44), which breaks "
    "delay-loading: array-exercise.exe imports the system DLLs directly, and a copy of one "
    "planted beside it would be loaded. Build the Windows files you hand out on Debian 12.")
endif()

find_program(MINGW_NM NAMES ${CMAKE_NM} x86_64-w64-mingw32-nm REQUIRED)
find_program(MINGW_DLLTOOL NAMES ${CMAKE_DLLTOOL} x86_64-w64-mingw32-dlltool REQUIRED)
set(_delay_load_script ${CMAKE_CURRENT_LIST_DIR}/MakeDelayImportLibrary.cmake)

function(delay_load_system_libraries target)
  if(NOT DELAY_LOAD_WORKS)
    return()
  endif()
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
