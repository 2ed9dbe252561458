# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The game for Windows, cross-built with MinGW-w64 (cmake/mingw-w64.cmake, or
# tools/build_windows.sh): graboglumps.exe on the Win32 API alone, linked statically so that
# it needs no DLL beyond Windows' own; tools/build_windows.sh packs what `cmake --install`
# installs into graboglumps-<version>-win64.zip: the program, Data/, Sprites/, Wave/, a README
# for players and the licences. GRABO_WINDOWS_TESTS=ON also builds the unit tests as one program,
# graboglumps_tests.exe, which the Linux build's ctest runs under Wine.

add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)
# No link time in the program's header: the same sources give the same program.
add_link_options(-Wl,--no-insert-timestamp)

set(WIN_PKG_DIR ${CMAKE_SOURCE_DIR}/packaging/windows)
string(REPLACE "." "," GRABO_VERSION_COMMAS "${PROJECT_VERSION}.0")
# Each program's resources: the icon, the manifest, and version information naming it.
foreach(program graboglumps graboglumps-editor)
  if(program STREQUAL "graboglumps")
    set(GRABO_RC_DESCRIPTION "GRABOGLUMPS")
  else()
    set(GRABO_RC_DESCRIPTION "GRABOGLUMPS-Stufeneditor")
  endif()
  set(GRABO_RC_FILENAME ${program}.exe)
  configure_file(${WIN_PKG_DIR}/graboglumps.rc.in ${CMAKE_BINARY_DIR}/packaging/${program}.rc @ONLY)
  set_source_files_properties(${CMAKE_BINARY_DIR}/packaging/${program}.rc PROPERTIES
    OBJECT_DEPENDS "${WIN_PKG_DIR}/graboglumps.ico;${WIN_PKG_DIR}/graboglumps.manifest")
endforeach()

file(GLOB WIN32_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/win32/*.cpp)
add_executable(graboglumps WIN32 ${WIN32_HOST_SOURCES} ${CMAKE_BINARY_DIR}/packaging/graboglumps.rc)
target_link_libraries(graboglumps PRIVATE -Wl,--start-group game_core -Wl,--end-group winmm)
set_target_properties(graboglumps PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The level editor beside it, on the same host.
set(WIN32_EDITOR_HOST_SOURCES ${WIN32_HOST_SOURCES})
list(FILTER WIN32_EDITOR_HOST_SOURCES EXCLUDE REGEX "/main\\.cpp$")
add_executable(graboglumps-editor WIN32 ${CMAKE_SOURCE_DIR}/editor/main_win32.cpp
  ${WIN32_EDITOR_HOST_SOURCES} ${CMAKE_BINARY_DIR}/packaging/graboglumps-editor.rc)
target_link_libraries(graboglumps-editor PRIVATE
  -Wl,--start-group editor_core game_core -Wl,--end-group winmm)
set_target_properties(graboglumps-editor PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# The zip.
configure_file(${WIN_PKG_DIR}/README.txt.in ${CMAKE_BINARY_DIR}/packaging/README.txt @ONLY
  NEWLINE_STYLE CRLF)
install(TARGETS graboglumps graboglumps-editor RUNTIME DESTINATION .)
# Only the game's own files: no High.dat or leftovers of a game played in the source tree.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Data ${CMAKE_SOURCE_DIR}/Sprites ${CMAKE_SOURCE_DIR}/Wave
  DESTINATION .
  FILES_MATCHING REGEX "/Data/l[0-9][0-9]\\.dat$" REGEX "/Sprites/[^/]*\\.bmp$" REGEX "/Wave/[^/]*\\.wav$")
install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt DESTINATION .)
# The game's licence (and every other of LICENSES/), the font's notice.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/LICENSES/ DESTINATION licenses)
install(FILES ${CMAKE_SOURCE_DIR}/docs/unifont.txt DESTINATION licenses)
# The program holds the MinGW-w64 runtime and winpthreads (whose licences ask for their
# notices with every copy) and GCC's runtime libraries: Debian's copyright files of both.
install(FILES /usr/share/doc/mingw-w64-common/copyright DESTINATION licenses
  RENAME mingw-w64-runtime.txt OPTIONAL)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licenses
  RENAME gcc-runtime.txt OPTIONAL)

# The unit tests on the Windows C runtime, with GoogleTest built from Debian's sources.
option(GRABO_WINDOWS_TESTS "Build the unit tests for Windows (graboglumps_tests.exe)" OFF)
if(GRABO_WINDOWS_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/windows_tests.cmake)
endif()
