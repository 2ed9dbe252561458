# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Levels as links with the real editor programs (tests/e2e/link.sh): the command line's
# round trip and refusals, Teilen onto X's clipboard and a link pasted from it.
#   e2e_link      the desktop editor under Xvfb
#   windows.link  the Windows editor under Wine and Xvfb (after windows.build)
#   web.link      editor.html with a shipped level's link in headless Chromium
#                 (tests/web/link_test.py), where tests/web.cmake finds the browser
# The clipboard is read and filled with xclip (tools/install_deps.sh test).
if(NOT GRABO_SANITIZE)
  # Registered once tests/web.cmake has said whether the browser tests run. The browser
  # tests bring build-web/ up to date first, so they take turns.
  function(link_test_web)
    if(TEST web.browser)
      web_browser_test(web.link link_test.py --editor '$<TARGET_FILE:graboglumps-editor>')
    endif()
  endfunction()
  cmake_language(DEFER CALL link_test_web)

  find_program(LINK_XCLIP xclip)
  if(E2E_XVFB AND E2E_XDOTOOL AND E2E_XWD AND E2E_X11_FOUND AND LINK_XCLIP)
    add_test(NAME e2e_link COMMAND bash ${CMAKE_SOURCE_DIR}/tests/e2e/link.sh)
    set_tests_properties(e2e_link PROPERTIES TIMEOUT 180 LABELS e2e
      ENVIRONMENT "E2E_BUILD=${CMAKE_BINARY_DIR};E2E_SOURCE=${CMAKE_SOURCE_DIR}")

    # Registered once tests/windows.cmake has said whether the Windows build is tested.
    function(link_test_windows)
      if(TEST windows.build)
        set(exe ${CMAKE_SOURCE_DIR}/build-windows/graboglumps-editor.exe)
        add_test(NAME windows.link COMMAND tools/wine_run.sh ${CMAKE_SOURCE_DIR}/build-windows
          env E2E_EDITOR=${exe} E2E_RUNNER_FOR=${exe} bash tests/e2e/link.sh
          WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
        set_tests_properties(windows.link PROPERTIES TIMEOUT 400 LABELS windows
          FIXTURES_REQUIRED windows_build
          ENVIRONMENT "E2E_BUILD=${CMAKE_BINARY_DIR};E2E_SOURCE=${CMAKE_SOURCE_DIR}")
      endif()
    endfunction()
    cmake_language(DEFER CALL link_test_windows)
  else()
    message(STATUS "Link end-to-end tests off: need Xvfb, xdotool, xwd, libx11 and xclip (tools/install_deps.sh test)")
  endif()
endif()
