# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Short fuzz runs, one test per fuzz/*_fuzz.cpp (tools/run_fuzz.sh builds into build-fuzz/).
# They share that build folder, so they run one at a time; without clang they are skipped.
file(GLOB FUZZ_TARGET_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*_fuzz.cpp)
foreach(src ${FUZZ_TARGET_SOURCES})
  get_filename_component(name ${src} NAME_WE)
  add_test(NAME fuzz.${name} COMMAND ${CMAKE_SOURCE_DIR}/tools/run_fuzz.sh 8 ${name})
  set_tests_properties(fuzz.${name} PROPERTIES RESOURCE_LOCK build-fuzz SKIP_RETURN_CODE 77
    TIMEOUT 1200 LABELS fuzz)
endforeach()
