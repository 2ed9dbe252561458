# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The game in a web page, built with Emscripten (emcmake cmake -S . -B build-web): index.html,
# index.js, index.wasm, index.data (Data/, Sprites/ and Wave/ packed) and favicon.ico in the
# build folder, served as they are by any web server. tools/build_web.sh does both steps.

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
