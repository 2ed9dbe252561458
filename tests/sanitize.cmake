# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The unit tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ (./test.sh builds it: cmake -S . -B build-asan -DGRABO_SANITIZE=ON). Skipped
# when that build is missing, and not registered inside the sanitizer build itself.
if(NOT GRABO_SANITIZE)
  set(ASAN_TESTS ${CMAKE_SOURCE_DIR}/build-asan/graboglumps_tests)
  add_test(NAME sanitize.unit_tests COMMAND sh -c
    "[ -x '${ASAN_TESTS}' ] || { echo 'no build-asan/graboglumps_tests: skipped'; exit 77; }; exec '${ASAN_TESTS}' --gtest_brief=1"
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR})
  set_tests_properties(sanitize.unit_tests PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 900
    LABELS sanitize ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1;UBSAN_OPTIONS=print_stacktrace=1")
endif()
