# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows build's tests, run under Wine in a prefix of this build's own.

# GoogleTest from Debian's sources, cross-built with the rest.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)

set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
# No Mono or Gecko: Wine would offer to download them.
set(WINE_ENVIRONMENT WINEPREFIX=${WINE_PREFIX} WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=")
find_program(WINEBOOT wineboot REQUIRED)
# Made, then waited for: wineboot returns while the prefix's own programs still start, and a
# test that ran meanwhile could meet a prefix half made.
add_test(NAME wine_prefix COMMAND ${CMAKE_COMMAND} -E env ${WINE_ENVIRONMENT} bash -c
                                  "rm -rf '${WINE_PREFIX}' && ${WINEBOOT} --init && wineserver -w")
set_tests_properties(wine_prefix PROPERTIES FIXTURES_SETUP wine TIMEOUT 300)

# The core's tables, the same sources as on Linux.
add_executable(core_tests numbertext_test.cpp keypad_test.cpp exactproperty_test.cpp
                          tape_test.cpp tapestore_test.cpp windowrules_test.cpp
                          currency_test.cpp)
target_link_libraries(core_tests PRIVATE core gtest_main tarvenzo_build_flags)
target_compile_definitions(core_tests PRIVATE TARVENZO_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
add_test(NAME windows_core COMMAND core_tests)

add_test(NAME windows_keep COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/keep_test.sh
                                   $<TARGET_FILE:tarvenzo-keys>)

set(windows_tests windows_core windows_keep)

# The same keys give the same bytes through the Linux driver and the Windows one: the Linux
# build's driver is handed over by `make test` (TARVENZO_LINUX_DRIVER).
set(TARVENZO_LINUX_DRIVER "" CACHE FILEPATH "The Linux build's tarvenzo-keys, for the parity test")
find_program(PYTHON3 python3)
if(TARVENZO_LINUX_DRIVER AND PYTHON3)
    add_test(NAME windows_parity
             COMMAND ${PYTHON3} ${CMAKE_CURRENT_SOURCE_DIR}/parity_test.py ${TARVENZO_LINUX_DRIVER}
                     ${WINE_PROGRAM} $<TARGET_FILE:tarvenzo-keys>)
    list(APPEND windows_tests windows_parity)
endif()

set_tests_properties(${windows_tests} PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT
                     "${WINE_ENVIRONMENT}")

# The real window under Wine on Xvfb, driven from outside by a small Win32 program.
add_executable(winprobe windows/winprobe.cpp)
target_include_directories(winprobe PRIVATE ${PROJECT_SOURCE_DIR}/winwindow
                                            ${PROJECT_BINARY_DIR}/winwindow)
add_dependencies(winprobe winwindow)
target_link_libraries(winprobe PRIVATE core tarvenzo_build_flags)
add_executable(fakebrowser windows/fakebrowser.cpp)
target_link_libraries(fakebrowser PRIVATE tarvenzo_build_flags)
target_link_options(fakebrowser PRIVATE -municode)
find_program(XVFB_RUN xvfb-run REQUIRED)
add_test(NAME windows_window
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/window_test.sh
                 ${CMAKE_BINARY_DIR}/wineprefix-window $<TARGET_FILE:winprobe>
                 $<TARGET_FILE:tarvenzo> $<TARGET_FILE:tarvenzo-with-home-page>
                 $<TARGET_FILE:fakebrowser>)
set_tests_properties(windows_window PROPERTIES TIMEOUT 300
                     ENVIRONMENT "TARVENZO_HOME_PAGE=https://tarvenzo.example.org/")

# The installer installs, runs and uninstalls cleanly, in a prefix of its own.
add_test(NAME windows_installer
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/installer_test.sh
                 ${CMAKE_BINARY_DIR}/wineprefix-installer
                 ${CMAKE_BINARY_DIR}/tarvenzo-${PROJECT_VERSION}-windows-x64-setup.exe
                 $<TARGET_FILE:winprobe>)
set_tests_properties(windows_installer PROPERTIES TIMEOUT 300
                     ENVIRONMENT "TARVENZO_VERSION=${PROJECT_VERSION}")

# A named locale is that locale's defaults, the user's settings keep their changes.
add_test(NAME windows_region
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/region_test.sh
                 ${CMAKE_BINARY_DIR}/wineprefix-region $<TARGET_FILE:tarvenzo-keys>)
set_tests_properties(windows_region PROPERTIES TIMEOUT 300)

add_test(NAME windows_imports
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows/imports_test.sh ${CMAKE_OBJDUMP}
                 $<TARGET_FILE:tarvenzo> $<TARGET_FILE:tarvenzo-keys>)
