# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The game in a web page, built with Emscripten (emcmake cmake -S . -B build-web): index.html,
# index.js, index.wasm, index.data (Data/, Sprites/ and Wave/ packed) and favicon.ico in the
# build folder, served as they are by any web server. tools/build_web.sh does both steps.
# Beside them: the level editor's page (editor.*), and for installing and playing offline the
# web app manifests, their icons and the service worker (sw.js).

# Debian's python3, as emcc runs on it (tools/build_web.sh), for the build's own scripts.
find_program(WEB_BUILD_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT WEB_BUILD_PYTHON)
  find_program(WEB_BUILD_PYTHON python3 REQUIRED)
endif()

file(GLOB WEB_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/web/*.cpp)
add_executable(graboglumps ${WEB_HOST_SOURCES})
target_link_libraries(graboglumps PRIVATE game_core)
set_target_properties(graboglumps PROPERTIES
  OUTPUT_NAME index SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

set(WEB_SHELL ${CMAKE_SOURCE_DIR}/platform/web/shell.html)
# The game's files, each named on its own and in sorted order: a packed folder would be
# packed in the order the file system lists it, which differs between machines. A high
# score file of a desktop game in the source folder stays out of the package.
file(GLOB_RECURSE WEB_PACKED_FILES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/Data/* ${CMAKE_SOURCE_DIR}/Sprites/* ${CMAKE_SOURCE_DIR}/Wave/*)
list(FILTER WEB_PACKED_FILES EXCLUDE REGEX "High\\.dat")
list(SORT WEB_PACKED_FILES)
set(WEB_PRELOAD "")
foreach(f ${WEB_PACKED_FILES})
  file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${f})
  list(APPEND WEB_PRELOAD "SHELL:--preload-file ${f}@/${rel}")
endforeach()
target_link_options(graboglumps PRIVATE
  # The game's loops wait inside; ASYNCIFY lets every wait hand the browser its turn.
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=33554432
  -sENVIRONMENT=web
  # (Debian's emcc cannot call htmlmin; the page is small anyway.)
  -sMINIFY_HTML=0
  # The test reaches the packed files through Module.FS.
  -sEXPORTED_RUNTIME_METHODS=FS
  -lidbfs.js
  "SHELL:--shell-file ${WEB_SHELL}"
  ${WEB_PRELOAD})
set_property(TARGET graboglumps APPEND PROPERTY LINK_DEPENDS ${WEB_SHELL})
# The page's icon: the Windows program's, made by tools/make_icons.py (PNG inside).
configure_file(${CMAKE_SOURCE_DIR}/packaging/windows/graboglumps.ico
  ${CMAKE_BINARY_DIR}/favicon.ico COPYONLY)
# The package follows the game's files.
set_property(TARGET graboglumps APPEND PROPERTY LINK_DEPENDS ${WEB_PACKED_FILES})

# The level editor beside the game: editor.html (editor.js, editor.wasm, editor.data) on the
# same host, the same page and the same kept files (IndexedDB), so that the game page plays
# what the editor saved.
set(WEB_EDITOR_HOST_SOURCES ${WEB_HOST_SOURCES})
list(FILTER WEB_EDITOR_HOST_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_executable(graboglumps_editor ${CMAKE_SOURCE_DIR}/editor/main_web.cpp ${WEB_EDITOR_HOST_SOURCES})
target_link_libraries(graboglumps_editor PRIVATE editor_core game_core)
set_target_properties(graboglumps_editor PROPERTIES
  OUTPUT_NAME editor SUFFIX .html RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
get_target_property(WEB_LINK_OPTIONS graboglumps LINK_OPTIONS)
target_link_options(graboglumps_editor PRIVATE ${WEB_LINK_OPTIONS})
set_property(TARGET graboglumps_editor APPEND PROPERTY LINK_DEPENDS ${WEB_SHELL} ${WEB_PACKED_FILES})

# Each page's packed data gets an id from its bytes instead of Emscripten's random one, so
# that the same sources give the same files.
foreach(page index editor)
  set(target graboglumps)
  if(page STREQUAL "editor")
    set(target graboglumps_editor)
  endif()
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${WEB_BUILD_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web_package_id.py
      ${CMAKE_BINARY_DIR}/${page}.js
    BYPRODUCTS ${CMAKE_BINARY_DIR}/${page}.js ${CMAKE_BINARY_DIR}/${page}.wasm
      ${CMAKE_BINARY_DIR}/${page}.data
    VERBATIM)
endforeach()

# Installing and playing offline: a web app manifest for each page (the shell links the
# game's, the editor's page its own), their icons made from the digger sprite by
# tools/make_icons.py, and the service worker that keeps every file of the build.
foreach(manifest index.webmanifest editor.webmanifest)
  configure_file(${CMAKE_SOURCE_DIR}/platform/web/${manifest} ${CMAKE_BINARY_DIR}/${manifest} COPYONLY)
endforeach()
set(WEB_ICONS ${CMAKE_BINARY_DIR}/icon-192.png ${CMAKE_BINARY_DIR}/icon-512.png)
add_custom_command(OUTPUT ${WEB_ICONS}
  COMMAND ${WEB_BUILD_PYTHON} ${CMAKE_SOURCE_DIR}/tools/make_icons.py --web ${CMAKE_BINARY_DIR}
    ${CMAKE_SOURCE_DIR}/Sprites
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/make_icons.py ${CMAKE_SOURCE_DIR}/Sprites/Man01.bmp
    ${CMAKE_SOURCE_DIR}/Sprites/Sand.bmp
  VERBATIM)
# Every file of the web folder but the worker itself, in a fixed order: the worker fetches
# them all when it is installed, and its cache's name comes from their bytes.
set(WEB_OFFLINE_FILES
  index.html index.js index.wasm index.data
  editor.html editor.js editor.wasm editor.data
  index.webmanifest editor.webmanifest favicon.ico icon-192.png icon-512.png)
set(WEB_OFFLINE_PATHS ${WEB_OFFLINE_FILES})
list(TRANSFORM WEB_OFFLINE_PATHS PREPEND ${CMAKE_BINARY_DIR}/)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/sw.js
  COMMAND ${WEB_BUILD_PYTHON} ${CMAKE_SOURCE_DIR}/tools/make_service_worker.py
    ${CMAKE_SOURCE_DIR}/platform/web/sw.js ${CMAKE_BINARY_DIR}/sw.js ${WEB_OFFLINE_FILES}
  DEPENDS graboglumps graboglumps_editor ${WEB_OFFLINE_PATHS}
    ${CMAKE_SOURCE_DIR}/platform/web/sw.js ${CMAKE_SOURCE_DIR}/tools/make_service_worker.py
  VERBATIM)
add_custom_target(graboglumps_offline ALL DEPENDS ${CMAKE_BINARY_DIR}/sw.js)
