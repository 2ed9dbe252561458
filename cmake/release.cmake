# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later
#
# What every build takes for a release, on every platform:
#
#   GRABO_RELEASE_DATE       the date of the project's version (project(... VERSION ...)) in
#                            CHANGELOG.md; configuring stops when CHANGELOG.md has no section
#                            "## [VERSION] - YYYY-MM-DD" for it as its newest release
#   GRABO_RELEASES           every released version of CHANGELOG.md, newest first, with
#                            GRABO_RELEASE_<version>_DATE and GRABO_RELEASE_<version>_ITEMS
#                            (its "- " items as plain text; grabo_release_items reads them)
#   GRABO_SOURCE_URL         where the sources are published
#   GRABO_SOURCE_DATE_EPOCH  the one time stamp of every file that the packages hold:
#                            SOURCE_DATE_EPOCH when set, else the time of the last commit,
#                            else midnight (UTC) of the release date
#
# and the settings that make two builds of the same sources byte-identical, whatever their
# folders, times and umasks: no folder names in what the compilers write, fixed permissions
# of installed folders, and the time stamp above for the packages' files (CPack honours
# SOURCE_DATE_EPOCH).

include(${CMAKE_CURRENT_LIST_DIR}/changelog.cmake)

# Where the sources are published (the AppStream data, the Debian copyright file, the
# Windows README and CHANGELOG.md's links name it).
set(GRABO_SOURCE_URL "https://github.com/graboglumps/graboglumps" CACHE STRING
  "Where the sources are published")

# --- the version's release ---------------------------------------------------------------------

grabo_read_changelog(${CMAKE_SOURCE_DIR}/CHANGELOG.md)
set(_grabo_newest "none")
if(GRABO_RELEASES)
  list(GET GRABO_RELEASES 0 _grabo_newest)
endif()
if(NOT _grabo_newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md: the newest release is '${_grabo_newest}', but "
    "project() says ${PROJECT_VERSION}. Give the version a section "
    "\"## [${PROJECT_VERSION}] - YYYY-MM-DD\" above the older ones.")
endif()
set(GRABO_RELEASE_DATE ${GRABO_RELEASE_${PROJECT_VERSION}_DATE})
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/CHANGELOG.md)

# --- the time stamp ---------------------------------------------------------------------------

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(GRABO_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  set(GRABO_SOURCE_DATE_EPOCH "")
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS ${CMAKE_SOURCE_DIR}/.git)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE GRABO_SOURCE_DATE_EPOCH
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  endif()
  if(NOT GRABO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    grabo_date_numbers(${GRABO_RELEASE_DATE} _grabo_days _grabo_weekday)
    math(EXPR GRABO_SOURCE_DATE_EPOCH "${_grabo_days} * 86400")
  endif()
endif()
if(NOT GRABO_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be seconds since 1970, not '${GRABO_SOURCE_DATE_EPOCH}'")
endif()
# CPack reads this file before it packs: every packed file gets the time stamp.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/packaging/cpack_time.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE}
  "set(ENV{SOURCE_DATE_EPOCH} ${GRABO_SOURCE_DATE_EPOCH})\n")

# --- byte-identical rebuilds ------------------------------------------------------------------

# Paths in debug data and __FILE__ relative to the source and build folders (the build
# folder's mapping comes last, so it wins for a build folder inside the source folder).
add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}=." "-ffile-prefix-map=${CMAKE_BINARY_DIR}=.")
# Installed and packed folders are rwxr-xr-x, whatever the umask.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
