# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Part of the install step (see package.cmake): the manual page with the installed folders
# of this installation, compressed. Each installation fills in its own copy, so that two at
# once (cpack's and another prefix's) do not meet.
string(RANDOM LENGTH 16 _man_run)
set(_man_dir ${GRABO_PKG_OUT}/man/${_man_run})
set(GRABO_GAME_DIR ${CMAKE_INSTALL_PREFIX}/${GRABO_INSTALL_GAMEDIR})
set(GRABO_SHARED_DIR ${CMAKE_INSTALL_PREFIX}/${GRABO_INSTALL_SHAREDDIR})
configure_file(${GRABO_PKG_DIR}/graboglumps.6.in ${_man_dir}/graboglumps.6 @ONLY)
execute_process(COMMAND gzip -9n ${_man_dir}/graboglumps.6 RESULT_VARIABLE _gzip)
if(NOT _gzip EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${_man_dir}/graboglumps.6")
endif()
# The editor's page is the game's.
file(WRITE ${_man_dir}/graboglumps-editor.6 ".so man6/graboglumps.6\n")
execute_process(COMMAND gzip -9n ${_man_dir}/graboglumps-editor.6 RESULT_VARIABLE _gzip)
if(NOT _gzip EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${_man_dir}/graboglumps-editor.6")
endif()
file(INSTALL DESTINATION ${CMAKE_INSTALL_PREFIX}/share/man/man6 TYPE FILE
  FILES ${_man_dir}/graboglumps.6.gz ${_man_dir}/graboglumps-editor.6.gz)
file(REMOVE_RECURSE ${_man_dir})
