# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The game in a web browser: tools/build_web.sh builds build-web/ with Emscripten (./test.sh
# does so before the tests; each test brings it up to date, one at a time), and
# tests/web/browser_test.py plays it in headless Chromium through the DevTools protocol,
# reading pixels with xwd_pixel; tests/web/storage_test.py plays two tabs sharing the high
# score list, and pages whose IndexedDB is missing or never answers; tests/web/offline_test.py
# plays the folder with the server stopped, after one visit; tests/web/phone_test.py plays on
# an emulated phone by touch, and with a scripted gamepad.
# Registered when emcc, chromium and Debian's python3 with python3-websocket are there
# (tools/install_deps.sh test installs them).
if(NOT GRABO_SANITIZE)
  find_program(WEB_EMCC emcc)
  find_program(WEB_CHROMIUM chromium)
  set(WEB_PYTHON /usr/bin/python3)
  set(WEB_WEBSOCKET_FOUND FALSE)
  if(EXISTS ${WEB_PYTHON})
    execute_process(COMMAND ${WEB_PYTHON} -c "import websocket"
      RESULT_VARIABLE web_websocket_missing OUTPUT_QUIET ERROR_QUIET)
    if(web_websocket_missing EQUAL 0)
      set(WEB_WEBSOCKET_FOUND TRUE)
    endif()
  endif()
  # A script of tests/web against the web build, which it first brings up to date: the
  # browser tests take turns with build-web/. Further arguments go to the script.
  function(web_browser_test name script)
    list(JOIN ARGN " " more)
    add_test(NAME ${name} COMMAND sh -c
      "tools/build_web.sh >/dev/null && exec ${WEB_PYTHON} tests/web/${script} --web build-web ${more} --xwd-pixel '$<TARGET_FILE:xwd_pixel>' --sprites Sprites"
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT 400 LABELS web RESOURCE_LOCK build-web)
  endfunction()
  if(WEB_EMCC AND WEB_CHROMIUM AND WEB_WEBSOCKET_FOUND)
    web_browser_test(web.browser browser_test.py)
    # Two tabs sharing the high score list, and browsers without a working IndexedDB.
    web_browser_test(web.storage storage_test.py)
    # The level editor's page: paints, saves into IndexedDB, and the game page plays it.
    web_browser_test(web.editor editor_test.py)
    # Installable and offline: the manifests and icons, the service worker's cache, the game
    # and the editor (a level's link made by the desktop editor) with the server stopped, and
    # a second build replacing the first.
    web_browser_test(web.offline offline_test.py --editor '$<TARGET_FILE:graboglumps-editor>')
    # A phone held either way, played by touch alone; a scripted gamepad.
    web_browser_test(web.phone phone_test.py)
  else()
    message(STATUS "Browser test off: needs emcc, chromium and python3-websocket (tools/install_deps.sh test)")
  endif()
endif()
