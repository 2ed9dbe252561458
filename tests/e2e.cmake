# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# End-to-end tests: the real binary under Xvfb, driven with xdotool, checked on screenshots.
# Also a probe program that runs the real host with a test picture, and the host benchmark
# on the real host.

set(E2E_DIR ${CMAKE_SOURCE_DIR}/tests/e2e)
file(GLOB E2E_SDL_HOST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/platform/sdl/*.cpp)
list(FILTER E2E_SDL_HOST_SOURCES EXCLUDE REGEX "/main\\.cpp$")

# The real host under a test picture that echoes its input.
add_executable(host_probe ${E2E_DIR}/host_probe.cpp ${E2E_SDL_HOST_SOURCES})
target_link_libraries(host_probe PRIVATE -Wl,--start-group game_core -Wl,--end-group
  sdl_host_libraries)
set_target_properties(host_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# The real game with a virtual game controller worked through a named pipe.
add_executable(pad_game ${E2E_DIR}/pad_game.cpp ${E2E_SDL_HOST_SOURCES})
target_link_libraries(pad_game PRIVATE -Wl,--start-group game_core -Wl,--end-group
  sdl_host_libraries)
set_target_properties(pad_game PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

pkg_check_modules(E2E_X11 IMPORTED_TARGET x11)
if(E2E_X11_FOUND)
  add_executable(x_close_window ${E2E_DIR}/x_close_window.cpp)
  target_link_libraries(x_close_window PRIVATE PkgConfig::E2E_X11)
  set_target_properties(x_close_window PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
  add_executable(x_plain_wm ${E2E_DIR}/x_plain_wm.cpp)
  target_link_libraries(x_plain_wm PRIVATE PkgConfig::E2E_X11)
  set_target_properties(x_plain_wm PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
endif()

# The benchmark programs are defined after this file is read; the host benchmark measures
# the real host, so it gets the SDL host's sources (which then stand in for the fake host's).
function(e2e_host_bench_on_real_host)
  if(TARGET host_bench)
    target_sources(host_bench PRIVATE ${E2E_SDL_HOST_SOURCES})
    target_link_libraries(host_bench PRIVATE sdl_host_libraries)
  endif()
endfunction()
cmake_language(DEFER CALL e2e_host_bench_on_real_host)

find_program(E2E_XVFB Xvfb)
find_program(E2E_XDOTOOL xdotool)
find_program(E2E_XWD xwd)
if(E2E_XVFB AND E2E_XDOTOOL AND E2E_XWD AND E2E_X11_FOUND)
  foreach(name smoke host highscore bad_files gamepad desktop kiosk two_copies editor)
    add_test(NAME e2e_${name} COMMAND bash ${E2E_DIR}/${name}.sh)
    set_tests_properties(e2e_${name} PROPERTIES TIMEOUT 180 LABELS e2e
      ENVIRONMENT "E2E_BUILD=${CMAKE_BINARY_DIR};E2E_SOURCE=${CMAKE_SOURCE_DIR}")
  endforeach()
  # Four games in two copies, one after the other.
  set_tests_properties(e2e_two_copies PROPERTIES TIMEOUT 360)
else()
  message(STATUS "End-to-end tests off: need Xvfb, xdotool, xwd and libx11 (tools/install_deps.sh test)")
endif()
