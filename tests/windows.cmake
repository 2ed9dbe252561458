# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The Windows build under Wine: tools/build_windows.sh cross-builds build-windows/ with
# MinGW-w64 (the program, the zip and the unit tests, and checks that the program needs no
# DLL beyond Windows' own; ./test.sh does so before the tests, and the test windows.build
# brings it up to date), then
#   windows.unit_tests  the unit tests on the Windows C runtime, under Wine
#   windows.smoke       the end-to-end scripts of the desktop build, smoke.sh,
#                       highscore.sh and two_copies.sh, with the program under Wine and Xvfb
#   windows.host        tests/e2e/windows.sh: what is the Windows host's own (finding its
#                       folder, scaling, Alt+Enter, the mouse, Alt+F4, the scale setting)
#   windows.gamepad     tests/e2e/windows_gamepad.sh: controllers through XInput, from a
#                       stand-in DLL
#   windows.editor      tests/e2e/editor.sh with graboglumps-editor.exe: paints, saves, and
#                       the game plays what was saved
# each in a throw-away Wine prefix (tools/wine_run.sh). `ctest -L windows` runs them all.
# Registered when the cross compiler and Wine are there (tools/install_deps.sh test).
if(NOT GRABO_SANITIZE)
  find_program(WIN_CXX x86_64-w64-mingw32-g++-posix)
  set(WIN_WINE /usr/lib/wine/wine64)
  if(WIN_CXX AND EXISTS ${WIN_WINE})
    set(WIN_BUILD ${CMAKE_SOURCE_DIR}/build-windows)
    add_test(NAME windows.build COMMAND tools/build_windows.sh --tests ${WIN_BUILD}
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(windows.build PROPERTIES TIMEOUT 900 LABELS windows
      FIXTURES_SETUP windows_build)

    add_test(NAME windows.unit_tests COMMAND tools/wine_run.sh ${WIN_BUILD}
      sh -c "exec \"$WINE\" '${WIN_BUILD}/graboglumps_tests.exe' --gtest_brief=1"
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(windows.unit_tests PROPERTIES TIMEOUT 600 LABELS windows
      FIXTURES_REQUIRED windows_build)

    if(E2E_XVFB AND E2E_XDOTOOL AND E2E_XWD AND E2E_X11_FOUND)
      add_test(NAME windows.smoke COMMAND tools/wine_run.sh ${WIN_BUILD}
        sh -c "bash tests/e2e/smoke.sh && bash tests/e2e/highscore.sh && bash tests/e2e/two_copies.sh"
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
      # In a prefix of its own: a Wine prefix keeps the screen size of its first X server.
      add_test(NAME windows.host COMMAND tools/wine_run.sh ${WIN_BUILD} bash tests/e2e/windows.sh
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
      add_test(NAME windows.gamepad COMMAND tools/wine_run.sh ${WIN_BUILD}
        bash tests/e2e/windows_gamepad.sh WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
      # The level editor's end-to-end script with graboglumps-editor.exe.
      add_test(NAME windows.editor COMMAND tools/wine_run.sh ${WIN_BUILD}
        sh -c "E2E_EDITOR='${WIN_BUILD}/graboglumps-editor.exe' E2E_RUNNER_FOR='${WIN_BUILD}/graboglumps-editor.exe' bash tests/e2e/editor.sh"
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
      set_tests_properties(windows.smoke windows.host windows.gamepad windows.editor PROPERTIES
        TIMEOUT 400 LABELS windows
        FIXTURES_REQUIRED windows_build
        ENVIRONMENT "E2E_BUILD=${CMAKE_BINARY_DIR};E2E_SOURCE=${CMAKE_SOURCE_DIR}")
    endif()
  else()
    message(STATUS "Windows tests off: need x86_64-w64-mingw32-g++-posix and wine64 (tools/install_deps.sh test)")
  endif()
endif()
