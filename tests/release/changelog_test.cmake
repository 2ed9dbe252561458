# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later
#
# CHANGELOG.md into the Debian changelog and the AppStream release list (cmake/changelog.cmake),
# on a small changelog with what trips a reader: Unreleased, sub-headings, "*" items,
# continued lines, Markdown links, code and bold, semicolons, brackets, XML's own characters,
# a line too long for Debian, link definitions; dates across leap days; a release twice.
#   cmake -DSOURCE=<project folder> -DWORK=<folder> -P tests/release/changelog_test.cmake
# WORK is emptied first and kept afterwards (ctest gives a folder in the build folder).
cmake_minimum_required(VERSION 3.18)
include(${SOURCE}/cmake/changelog.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

function(expect_equal what got want)
  if(NOT got STREQUAL want)
    message(SEND_ERROR "${what}:\n--- got\n${got}\n--- want\n${want}\n---")
  endif()
endfunction()

# A run of CMake that must fail saying `want`. CMake wraps its messages at a width of its own,
# so where the line breaks fall depends on the length of the paths in them (the folder the
# sources were cloned into): the words are compared with every run of blanks and line breaks
# as one space.
function(expect_refused what result error want)
  string(REGEX REPLACE "[ \t\r\n]+" " " words "${error}")
  if(result EQUAL 0 OR NOT words MATCHES "${want}")
    message(SEND_ERROR "${what}: ${result} ${error}")
  endif()
endfunction()

file(WRITE ${WORK}/CHANGELOG.md [=[
# Changelog

Some words - not an item.

## [Unreleased]

- Not released yet.

## [1.1.0] - 2028-02-29

### Added

- A `code` mark, a [link](https://example.org/a_(b)) and **bold**; a semicolon; [brackets] & <tags>
  continued on an indented line.
* A star item.

### Fixed

- An item after a sub-heading.

## [1.0.0] - 2026-12-12

- First.

[1.1.0]: https://example.org/compare/v1.0.0...v1.1.0
]=])

grabo_read_changelog(${WORK}/CHANGELOG.md)
expect_equal("releases" "${GRABO_RELEASES}" "1.1.0;1.0.0")
expect_equal("date of 1.1.0" "${GRABO_RELEASE_1.1.0_DATE}" "2028-02-29")
expect_equal("date of 1.0.0" "${GRABO_RELEASE_1.0.0_DATE}" "2026-12-12")

grabo_debian_changelog(debian graboglumps "Some Team <team@example.org>")
expect_equal("Debian changelog" "${debian}" [=[
graboglumps (1.1.0) unstable; urgency=medium

  * A code mark, a link and bold; a semicolon; [brackets] & <tags> continued on
    an indented line.
  * A star item.
  * An item after a sub-heading.

 -- Some Team <team@example.org>  Tue, 29 Feb 2028 00:00:00 +0000

graboglumps (1.0.0) unstable; urgency=medium

  * First.

 -- Some Team <team@example.org>  Sat, 12 Dec 2026 00:00:00 +0000
]=])

grabo_appstream_releases(xml)
expect_equal("AppStream releases" "${xml}" [=[
    <release version="1.1.0" date="2028-02-29">
      <description>
        <ul>
          <li>A code mark, a link and bold; a semicolon; [brackets] &amp; &lt;tags&gt; continued on an indented line.</li>
          <li>A star item.</li>
          <li>An item after a sub-heading.</li>
        </ul>
      </description>
    </release>
    <release version="1.0.0" date="2026-12-12">
      <description>
        <ul>
          <li>First.</li>
        </ul>
      </description>
    </release>]=])

# Days since 1970 and weekdays, against what date(1) says of them.
foreach(case "1970-01-01 0 4" "2000-02-29 11016 2" "2000-03-01 11017 3" "2026-12-12 20799 6"
    "2100-03-01 47541 1" "1999-12-31 10956 5")
  separate_arguments(case)
  list(GET case 0 date)
  list(GET case 1 want_days)
  list(GET case 2 want_weekday)
  grabo_date_numbers(${date} days weekday)
  expect_equal("days of ${date}" "${days}" "${want_days}")
  expect_equal("weekday of ${date}" "${weekday}" "${want_weekday}")
endforeach()

# A release that stands twice is an error, not a silent pick.
file(WRITE ${WORK}/twice.md "## [1.0.0] - 2026-12-12\n- a\n## [1.0.0] - 2026-12-01\n- b\n")
file(WRITE ${WORK}/twice.cmake
  "include(${SOURCE}/cmake/changelog.cmake)\ngrabo_read_changelog(${WORK}/twice.md)\n")
execute_process(COMMAND ${CMAKE_COMMAND} -P ${WORK}/twice.cmake
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
expect_refused("a release twice was taken" "${result}" "${error}" "release 1.0.0 stands twice")

# The project itself: the maintainer given once on the command line reaches the package's
# control data, changelog and copyright file; a maintainer Debian would reject stops the
# configuring, and so does a project version that is not CHANGELOG.md's newest release.
set(quick -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/build ${quick}
    "-DGRABO_MAINTAINER=Test Team <test@example.org>"
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
if(NOT result EQUAL 0)
  message(SEND_ERROR "configuring with a maintainer failed: ${error}")
else()
  file(READ ${WORK}/build/CPackConfig.cmake cpack)
  file(READ ${WORK}/build/packaging/changelog changelog)
  file(READ ${WORK}/build/packaging/copyright copyright)
  foreach(what cpack changelog copyright)
    if(NOT ${what} MATCHES "Test Team <test@example.org>")
      message(SEND_ERROR "the maintainer is not in the ${what}")
    endif()
  endforeach()
  if(NOT cpack MATCHES "CPACK_DEBIAN_PACKAGE_MAINTAINER \"Test Team <test@example.org>\"")
    message(SEND_ERROR "the package's maintainer field is not the one given")
  endif()
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK}/bad ${quick}
    "-DGRABO_MAINTAINER=The GRABOGLUMPS developers"
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
expect_refused("a maintainer without an address was taken" "${result}" "${error}"
  "GRABO_MAINTAINER must read")

file(COPY ${SOURCE}/CMakeLists.txt ${SOURCE}/cmake DESTINATION ${WORK}/other)
file(READ ${SOURCE}/CHANGELOG.md text)
string(REGEX REPLACE "\n## \\[[0-9][^]]*\\] - " "\n## [0.0.1] - " text "${text}")
file(WRITE ${WORK}/other/CHANGELOG.md "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/other -B ${WORK}/other/build
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
expect_refused("a changelog without the project's version was taken" "${result}" "${error}"
  "the newest release is '0.0.1'")
