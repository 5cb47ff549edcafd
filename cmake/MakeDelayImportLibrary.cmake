# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# cmake -DNM=… -DDLLTOOL=llvm-dlltool -DMACHINE=i386:x86-64|i386 -DIMPORT_LIBRARY=libversion.a
#       -DDLL=version.dll -DOUTPUT=… -P this
#
# An import library in lld's format for DLL with every function IMPORT_LIBRARY imports from
# it: the functions are the symbols it has both as code (T, the call's thunk) and as an import
# address (I __imp_); data, which a delay-load cannot carry, has only the second. On i386 the
# symbols are C's (_Name@bytes for stdcall); the .def file names them without the leading
# underscore, and the DLL's export without the @bytes (-k).
execute_process(COMMAND ${NM} --defined-only ${IMPORT_LIBRARY}
  OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "[ \t]I __imp_[^\r\n]+" addresses "${symbols}")
list(TRANSFORM addresses REPLACE "^[ \t]I __imp_" "")
string(REGEX MATCHALL "[ \t]T [^\r\n]+" thunks "${symbols}")
list(TRANSFORM thunks REPLACE "^[ \t]T " "")
set(imports "")
foreach(name IN LISTS addresses)
  list(FIND thunks "${name}" found)
  if(found GREATER -1)
    list(APPEND imports ${name})
  endif()
endforeach()
set(kill_at "")
if(MACHINE STREQUAL "i386")
  list(TRANSFORM imports REPLACE "^_" "")
  set(kill_at -k)
endif()
list(REMOVE_DUPLICATES imports)
list(SORT imports)
if(NOT imports)
  message(FATAL_ERROR "${IMPORT_LIBRARY} imports nothing from ${DLL}")
endif()
list(JOIN imports "\n" exports)
get_filename_component(folder ${OUTPUT} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
file(WRITE ${OUTPUT}.def "LIBRARY ${DLL}\nEXPORTS\n${exports}\n")
execute_process(COMMAND ${DLLTOOL} -m ${MACHINE} -d ${OUTPUT}.def -D ${DLL} -l ${OUTPUT}
    ${kill_at}
  COMMAND_ERROR_IS_FATAL ANY)
