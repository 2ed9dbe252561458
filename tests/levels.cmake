# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Every level file must pass the level checker.
foreach(n RANGE 1 20)
  if(n LESS 10)
    set(lv "l0${n}")
  else()
    set(lv "l${n}")
  endif()
  add_test(NAME level_check_${lv}
    COMMAND $<TARGET_FILE:level_check> ${CMAKE_SOURCE_DIR}/Data/${lv}.dat)
endforeach()

# The committed level files are what their sources in levels/ give.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME levels_generated
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/make_levels.py --check)
endif()

# The set's rules, measured through the real rules by the level report: each level's idea is
# needed, monster pressure rises, the solution times grow gently, the starts are safe.
add_test(NAME level_report_rules
  COMMAND $<TARGET_FILE:level_report> --check ${CMAKE_SOURCE_DIR})
set_tests_properties(level_report_rules PROPERTIES TIMEOUT 600)
