# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The unit tests as one Windows program, graboglumps_tests.exe, so that the game's code is
# proven on the Windows C runtime too (the Linux build's ctest runs it under Wine as
# windows.unit_tests). GoogleTest is built from Debian's sources with the cross compiler.
# Left out: the tests that fork (robustness_test.cpp), which has no Windows counterpart.
set(GRABO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${GRABO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

file(GLOB WIN_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*_test.cpp)
list(FILTER WIN_TEST_SOURCES EXCLUDE REGEX "/robustness_test\\.cpp$")
add_executable(graboglumps_tests ${WIN_TEST_SOURCES}
  ${CMAKE_SOURCE_DIR}/tests/fake_host.cpp ${CMAKE_SOURCE_DIR}/tests/test_support.cpp)
target_link_libraries(graboglumps_tests PRIVATE
  -Wl,--start-group editor_core game_core -Wl,--end-group gtest gtest_main)
set_target_properties(graboglumps_tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# A stand-in for xinput1_4.dll: the Windows host's end-to-end test of controllers reads its
# controllers from a file through it (tests/e2e/fake_xinput.cpp).
add_library(fake_xinput SHARED ${CMAKE_SOURCE_DIR}/tests/e2e/fake_xinput.cpp)
set_target_properties(fake_xinput PROPERTIES PREFIX "" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
