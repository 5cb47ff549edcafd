# Cross-building for 64-bit Windows with Debian's MinGW-w64. The POSIX thread model is the one
# Qt 6 builds with. Libraries, headers and CMake packages come only from the MinGW sysroot and
# from the folder where scripts/windows-deps installs Qt, libjpeg-turbo and GoogleTest
# (ARRAY_EXERCISE_WINDOWS_PREFIX); programs that run during the build (moc, uic, rcc) are the
# host's.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(triplet x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

if(NOT ARRAY_EXERCISE_WINDOWS_PREFIX AND DEFINED ENV{ARRAY_EXERCISE_WINDOWS_PREFIX})
  set(ARRAY_EXERCISE_WINDOWS_PREFIX $ENV{ARRAY_EXERCISE_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} ${ARRAY_EXERCISE_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
