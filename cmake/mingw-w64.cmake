# Cross-building for Windows with Debian's MinGW-w64, for the processor the including toolchain
# file names (triplet): the POSIX thread model, the one Qt 6 builds with. Libraries, headers
# and CMake packages come only from the MinGW sysroot and from the folder where
# scripts/windows-deps installs Qt, libjpeg-turbo and GoogleTest
# (ARRAY_EXERCISE_WINDOWS_PREFIX); programs that run during the build (moc, uic, rcc) are the
# host's.
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${triplet}-windres)
set(CMAKE_ASM_NASM_COMPILER nasm)

# Everything is linked by LLVM's lld 19, which delay-loads DLLs itself, writes the program's
# load configuration and leaves the tables the delay-load helper writes writable. GNU ld does
# none of the first two, and its releases in Debian fail the third (2.44 on x86_64) or drop
# delay-load stubs (2.40 on i686). Debian's MinGW gcc runs its own ld whatever -fuse-ld says:
# the spec file tells it which linker to run instead (without the LTO plugin, which is GNU ld's).
set(ARRAY_EXERCISE_LINKER_FLAGS
  "-specs=${CMAKE_CURRENT_LIST_DIR}/mingw-w64-lld.specs -fno-use-linker-plugin")
set(CMAKE_EXE_LINKER_FLAGS_INIT ${ARRAY_EXERCISE_LINKER_FLAGS})
set(CMAKE_SHARED_LINKER_FLAGS_INIT ${ARRAY_EXERCISE_LINKER_FLAGS})
set(CMAKE_MODULE_LINKER_FLAGS_INIT ${ARRAY_EXERCISE_LINKER_FLAGS})

if(NOT ARRAY_EXERCISE_WINDOWS_PREFIX AND DEFINED ENV{ARRAY_EXERCISE_WINDOWS_PREFIX})
  set(ARRAY_EXERCISE_WINDOWS_PREFIX $ENV{ARRAY_EXERCISE_WINDOWS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${triplet} ${ARRAY_EXERCISE_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
