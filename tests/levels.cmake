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
