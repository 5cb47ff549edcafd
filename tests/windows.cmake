# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's tests, run on this Linux machine: the unit and gui suites as Windows
# programs under Wine (on Qt's minimal platform, at three scales), and the real program and its
# installer under Wine on Xvfb, driven from outside.
#
# Every Wine process of a test run shares one Wine prefix in the build tree, made afresh by the
# first test that needs it. Wine hands the Unix environment to the programs it runs, but not
# the QT_* variables of the outer world: WINEQT_* reaches the program as QT_*.
# The minimal platform: its windows are drawn into memory, as the offscreen platform's are on
# Linux, and its text by Windows (the offscreen platform needs FreeType, which this Qt leaves out).
qt_import_plugins(gui_tests INCLUDE Qt6::QMinimalIntegrationPlugin)
# For Qt's Windows event loop, which the suite runs the minimal platform in (gui_main.cpp).
target_link_libraries(gui_tests PRIVATE Qt6::GuiPrivate)
# The UI Automation notification the program raises itself, where Qt before 6.8 raises none.
target_link_libraries(gui_tests PRIVATE accessibility)
# A DLL planted beside the suites and the program (all of them land at the top of the build
# tree) under the name of UI Automation's library: it must never be the one loaded.
add_library(uiautomationcore_decoy SHARED gui/uiautomationcore_decoy.cpp)
set_target_properties(uiautomationcore_decoy PROPERTIES OUTPUT_NAME uiautomationcore PREFIX "")
add_dependencies(gui_tests uiautomationcore_decoy)
add_dependencies(start_up_tests uiautomationcore_decoy)

# The start-up test runs on Qt's Windows platform, on a display of its own, for the native
# windows' classes; it carries the program's icon and version resources, as the program does.
target_sources(start_up_tests PRIVATE ${WINDOWS_RESOURCE_SCRIPT})
set_property(SOURCE ${WINDOWS_RESOURCE_SCRIPT} APPEND PROPERTY COMPILE_OPTIONS -c 65001)
set_property(SOURCE ${WINDOWS_RESOURCE_SCRIPT} PROPERTY OBJECT_DEPENDS ${WINDOWS_ICON_FILE})
add_dependencies(start_up_tests windows_icon)

# The .exe read as Windows reads it: its import table, header flags and manifest, and the notices
# beside it against what the link map shows linked in.
add_test(NAME unit.executable
  COMMAND ${Python3_EXECUTABLE} -m unittest -v test_executable
  WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/executable)
set_tests_properties(unit.executable PROPERTIES LABELS unit ENVIRONMENT
  "ARRAY_EXERCISE=$<TARGET_FILE:array-exercise>;ARRAY_EXERCISE_LINK_MAP=${CMAKE_BINARY_DIR}/array-exercise.map;ARRAY_EXERCISE_NOTICES=${NOTICES};ARRAY_EXERCISE_BUILD=${CMAKE_BINARY_DIR};ARRAY_EXERCISE_WINDOWS_PREFIX=${ARRAY_EXERCISE_WINDOWS_PREFIX};ARRAY_EXERCISE_ARCH=${CMAKE_SYSTEM_PROCESSOR}")

set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine)
# Every Windows program of the suites runs under Wine's loader for its own architecture (the
# presets' emulator): with Wine's 32-bit half installed, the `wine` command is the 32-bit
# loader, which starts a 64-bit program as a child of start.exe, and Wine 10 then loses its
# end.
set(WINE_LOADER ${CMAKE_CROSSCOMPILING_EMULATOR})
# The same environment as scripts/wine-prefix prints.
set(wine_env
  "WINEPREFIX=${WINE_PREFIX}"
  "WINEDEBUG=-all"
  "WINEDLLOVERRIDES=mscoree,mshtml=")
# The 32-bit program in a 32-bit Windows: Wine's 32-bit half alone (wine32).
if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  list(APPEND wine_env "WINEARCH=win32")
endif()
add_test(NAME wine.prefix COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-prefix ${WINE_PREFIX})
set_tests_properties(wine.prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300
  ENVIRONMENT "${wine_env}")

add_test(NAME unit COMMAND unit_tests)
set_tests_properties(unit PROPERTIES
  LABELS unit FIXTURES_REQUIRED wine ENVIRONMENT "${wine_env}" TIMEOUT 300)

foreach(factor 1 1.5 2)
  add_test(NAME gui@scale${factor} COMMAND gui_tests)
  set_tests_properties(gui@scale${factor} PROPERTIES
    LABELS gui FIXTURES_REQUIRED wine TIMEOUT 600
    ENVIRONMENT "${wine_env};WINEQT_QPA_PLATFORM=minimal:enable_fonts;WINEQT_SCALE_FACTOR=${factor}")
endforeach()

add_test(NAME gui.start_up
  COMMAND xvfb-run --auto-servernum "--server-args=-screen 0 1280x1024x24"
    ${WINE_LOADER} $<TARGET_FILE:start_up_tests>)
set_tests_properties(gui.start_up PROPERTIES
  LABELS gui FIXTURES_REQUIRED wine ENVIRONMENT "${wine_env}" TIMEOUT 300)

# Reads the windows' handles, styles and rectangles through Win32, for the e2e suite.
add_executable(win32_probe e2e/win32_probe.cpp)
target_link_libraries(win32_probe PRIVATE warnings shell32)
# Imports the KnownDLLs the program imports, and nothing else: the planted-DLL test's control.
add_executable(known_dlls_control e2e/known_dlls_control.cpp)
target_link_libraries(known_dlls_control PRIVATE warnings advapi32 comdlg32 gdi32 imm32 ole32
  oleaut32 shcore shell32 shlwapi user32 ws2_32)
# Qt 6.8 reads the monitors' names through setupapi; Qt 6.4 does not. No more than the program
# imports: Wine 8's own setupapi imports version.dll, which the control would then load beside
# it and so take out of the test.
if(Qt6_VERSION VERSION_GREATER_EQUAL 6.8)
  target_link_libraries(known_dlls_control PRIVATE setupapi)
  target_compile_definitions(known_dlls_control PRIVATE IMPORT_SETUPAPI)
endif()

# A UI Automation client, as Windows' screen readers are, for the e2e suite. Its interfaces
# (IUIAutomation5) came with mingw-w64 11; with older headers it is not built and the suite
# says so. (Wine 8, which goes with those headers, cannot walk Qt's tree anyway.)
include(CheckCXXSourceCompiles)
check_cxx_source_compiles([[
#include <windows.h>
#include <uiautomationclient.h>
int main() { IUIAutomation5* automation = nullptr; return automation != nullptr; }
]] HAVE_UIAUTOMATION5)
set(uia_client "")
if(HAVE_UIAUTOMATION5)
  add_executable(uia_client e2e/uia_client.cpp)
  target_link_libraries(uia_client PRIVATE warnings ole32 oleaut32 uuid shell32)
  set(uia_client $<TARGET_FILE:uia_client>)
endif()

# The real program under Wine on Xvfb, driven from outside: a test module of tests/e2e, with
# the program, the Win32 probe and whatever else the module needs in its environment.
function(add_windows_e2e name module)
  set(environment ${wine_env} "ARRAY_EXERCISE=$<TARGET_FILE:array-exercise>"
    ARRAY_EXERCISE_RUNNER=${WINE_LOADER} "ARRAY_EXERCISE_WIN32_PROBE=$<TARGET_FILE:win32_probe>" ${ARGN})
  add_test(NAME ${name}
    COMMAND ${Python3_EXECUTABLE} -m unittest -v ${module}
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/e2e)
  set_tests_properties(${name} PROPERTIES
    LABELS e2e FIXTURES_REQUIRED wine TIMEOUT 600 ENVIRONMENT "${environment}")
endfunction()

add_windows_e2e(e2e.windows test_windows "ARRAY_EXERCISE_UIA_CLIENT=${uia_client}"
  "ARRAY_EXERCISE_DECOY=$<TARGET_FILE:uiautomationcore_decoy>"
  "ARRAY_EXERCISE_KNOWN_DLLS_CONTROL=$<TARGET_FILE:known_dlls_control>"
  "ARRAY_EXERCISE_INSTALLER=${INSTALLER}"
  "ARRAY_EXERCISE_STANDARD_USER_INSTALLER=${STANDARD_USER_INSTALLER}"
  "ARRAY_EXERCISE_REFUSED_INSTALLER=${REFUSED_INSTALLER}")
# The Windows Installer package of this tree's architecture, in this tree's Windows; in the
# 64-bit one, the 32-bit tree's package too (scripts/windows builds that first).
set(X86_MSI "")
if(CMAKE_SIZEOF_VOID_P EQUAL 8 AND ARRAY_EXERCISE_X86_PROGRAM)
  get_filename_component(x86_tree ${ARRAY_EXERCISE_X86_PROGRAM} DIRECTORY)
  set(X86_MSI ${x86_tree}/array-exercise-x86.msi)
endif()
add_windows_e2e(e2e.windows_msi test_msi "ARRAY_EXERCISE_MSI=${MSI}" "ARRAY_EXERCISE_MSI_ARCH=${MSI_ARCH}"
  "ARRAY_EXERCISE_MAKE_MSI=${MAKE_MSI}" "ARRAY_EXERCISE_NOTICES=${NOTICES}"
  "ARRAY_EXERCISE_ICON=${ICON_FILE}" "ARRAY_EXERCISE_VERSION=${PROJECT_VERSION}"
  "ARRAY_EXERCISE_X86_MSI=${X86_MSI}")
# The program and both installers signed with a throwaway key, run and installed.
add_windows_e2e(e2e.windows_signed test_signed "ARRAY_EXERCISE_MSI=${MSI}"
  "ARRAY_EXERCISE_INSTALLER=${INSTALLER}")
# Every window wholly on small screens, and where designed on a large one.
add_windows_e2e(e2e.windows_screens test_screens)

add_test(NAME bench.windows_startup
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/bench/windows_startup.py
    $<TARGET_FILE:array-exercise> $<TARGET_FILE:replica> $<TARGET_FILE:bare_window> --smoke)
set_tests_properties(bench.windows_startup PROPERTIES
  LABELS bench FIXTURES_REQUIRED wine TIMEOUT 600
  ENVIRONMENT "${wine_env};ARRAY_EXERCISE_RUNNER=${WINE_LOADER}")
