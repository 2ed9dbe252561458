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
  if(WEB_EMCC AND WEB_CHROMIUM AND WEB_WEBSOCKET_FOUND)
    add_test(NAME web.browser COMMAND sh -c
      "tools/build_web.sh >/dev/null && exec ${WEB_PYTHON} tests/web/browser_test.py --web build-web --xwd-pixel '$<TARGET_FILE:xwd_pixel>' --sprites Sprites"
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(web.browser PROPERTIES TIMEOUT 400 LABELS web RESOURCE_LOCK build-web)
    # Two tabs sharing the high score list, and browsers without a working IndexedDB.
    add_test(NAME web.storage COMMAND sh -c
      "tools/build_web.sh >/dev/null && exec ${WEB_PYTHON} tests/web/storage_test.py --web build-web --xwd-pixel '$<TARGET_FILE:xwd_pixel>' --sprites Sprites"
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(web.storage PROPERTIES TIMEOUT 400 LABELS web RESOURCE_LOCK build-web)
    # The level editor's page: paints, saves into IndexedDB, and the game page plays it.
    add_test(NAME web.editor COMMAND sh -c
      "tools/build_web.sh >/dev/null && exec ${WEB_PYTHON} tests/web/editor_test.py --web build-web --xwd-pixel '$<TARGET_FILE:xwd_pixel>' --sprites Sprites"
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(web.editor PROPERTIES TIMEOUT 400 LABELS web RESOURCE_LOCK build-web)
    # Installable and offline: the manifests and icons, the service worker's cache, the game
    # and the editor (a level's link made by the desktop editor) with the server stopped, and
    # a second build replacing the first.
    add_test(NAME web.offline COMMAND sh -c
      "tools/build_web.sh >/dev/null && exec ${WEB_PYTHON} tests/web/offline_test.py --web build-web --editor '$<TARGET_FILE:graboglumps-editor>' --xwd-pixel '$<TARGET_FILE:xwd_pixel>' --sprites Sprites"
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(web.offline PROPERTIES TIMEOUT 400 LABELS web RESOURCE_LOCK build-web)
    # A phone held either way, played by touch alone; a scripted gamepad.
    add_test(NAME web.phone COMMAND sh -c
      "tools/build_web.sh >/dev/null && exec ${WEB_PYTHON} tests/web/phone_test.py --web build-web --xwd-pixel '$<TARGET_FILE:xwd_pixel>' --sprites Sprites"
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
    set_tests_properties(web.phone PROPERTIES TIMEOUT 400 LABELS web RESOURCE_LOCK build-web)
  else()
    message(STATUS "Browser test off: needs emcc, chromium and python3-websocket (tools/install_deps.sh test)")
  endif()
endif()
