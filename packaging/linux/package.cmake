# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Installing on Linux the way Debian lays out its games, and the Debian package.
#
#   cmake --install build [--prefix DIR]       (DESTDIR=... works as usual)
#   cmake --build build --target package       -> build/graboglumps_<version>_amd64.deb
#
# Below the prefix:
#   games/graboglumps                     the launcher: makes the player's own game folder
#                                         and starts the game in it
#   games/graboglumps-editor              the same launcher, starting the level editor
#   lib/games/graboglumps/graboglumps     the game program
#   lib/games/graboglumps/graboglumps-editor  the level editor
#   share/games/graboglumps/              Data/ (the level files), Sprites/, Wave/
#   share/applications/, share/metainfo/, share/icons/hicolor/, share/man/man6/,
#   share/doc/graboglumps/                desktop entry, AppStream data, icons, manual page,
#                                         the copyright file (DEP-5) and the changelog
# The version is the project's (project(... VERSION ...) in CMakeLists.txt); the release date,
# the AppStream release list and the changelog come from CHANGELOG.md (cmake/release.cmake).
#
# The package's maintainer, in the form Debian asks ("Name <address>"), is set here only:
#   cmake -DGRABO_MAINTAINER="Some Team <team@example.org>" ...

set(GRABO_PKG_DIR ${CMAKE_CURRENT_LIST_DIR})

# The game's name in desktops and software centres; the metainfo expects the screenshots of
# packaging/linux/screenshots/ below ${GRABO_WEB_URL}/screenshots/ (the web address is set
# in CMakeLists.txt).
set(GRABO_APP_ID "io.github.graboglumps.graboglumps" CACHE STRING "AppStream and desktop file id")
set(GRABO_MAINTAINER "The GRABOGLUMPS developers <graboglumps@users.noreply.github.com>"
  CACHE STRING "The Debian package's maintainer: Name <address>")
if(NOT GRABO_MAINTAINER MATCHES "^[^<>,]*[^<>, ] <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "GRABO_MAINTAINER must read \"Name <address>\", not \"${GRABO_MAINTAINER}\"")
endif()

set(GRABO_INSTALL_GAMESDIR games CACHE STRING "Launcher folder, below the prefix")
set(GRABO_INSTALL_GAMEDIR lib/games/graboglumps CACHE STRING "Game program folder, below the prefix")
set(GRABO_INSTALL_SHAREDDIR share/games/graboglumps CACHE STRING "Game files folder, below the prefix")

# The launcher finds the program and the files from its own place, so it works under any
# prefix and after DESTDIR staging.
file(RELATIVE_PATH GRABO_REL_GAME /${GRABO_INSTALL_GAMESDIR} /${GRABO_INSTALL_GAMEDIR}/graboglumps)
file(RELATIVE_PATH GRABO_REL_SHARED /${GRABO_INSTALL_GAMESDIR} /${GRABO_INSTALL_SHAREDDIR})
file(RELATIVE_PATH GRABO_REL_EDITOR /${GRABO_INSTALL_GAMESDIR}
  /${GRABO_INSTALL_GAMEDIR}/graboglumps-editor)
set(GRABO_PKG_OUT ${CMAKE_BINARY_DIR}/packaging)
configure_file(${GRABO_PKG_DIR}/graboglumps.sh.in ${GRABO_PKG_OUT}/graboglumps @ONLY)
configure_file(${GRABO_PKG_DIR}/graboglumps.desktop.in ${GRABO_PKG_OUT}/${GRABO_APP_ID}.desktop @ONLY)
configure_file(${GRABO_PKG_DIR}/graboglumps-editor.desktop.in
  ${GRABO_PKG_OUT}/${GRABO_APP_ID}.editor.desktop @ONLY)
grabo_appstream_releases(GRABO_APPSTREAM_RELEASES)
configure_file(${GRABO_PKG_DIR}/graboglumps.metainfo.xml.in
  ${GRABO_PKG_OUT}/${GRABO_APP_ID}.metainfo.xml @ONLY)
configure_file(${GRABO_PKG_DIR}/copyright.in ${GRABO_PKG_OUT}/copyright @ONLY)
# The changelog from CHANGELOG.md, compressed as Debian wants it (no name or time inside).
grabo_debian_changelog(_grabo_changelog graboglumps "${GRABO_MAINTAINER}")
file(WRITE ${GRABO_PKG_OUT}/changelog "${_grabo_changelog}")
execute_process(COMMAND gzip -9nc ${GRABO_PKG_OUT}/changelog
  OUTPUT_FILE ${GRABO_PKG_OUT}/changelog.gz RESULT_VARIABLE _grabo_gzip)
if(NOT _grabo_gzip EQUAL 0)
  message(FATAL_ERROR "gzip failed on ${GRABO_PKG_OUT}/changelog")
endif()

install(TARGETS graboglumps graboglumps-editor RUNTIME DESTINATION ${GRABO_INSTALL_GAMEDIR})
install(PROGRAMS ${GRABO_PKG_OUT}/graboglumps DESTINATION ${GRABO_INSTALL_GAMESDIR})
install(PROGRAMS ${GRABO_PKG_OUT}/graboglumps DESTINATION ${GRABO_INSTALL_GAMESDIR}
  RENAME graboglumps-editor)
# Only the game's own files: no High.dat or leftovers of a game played in the source tree.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/Data ${CMAKE_SOURCE_DIR}/Sprites ${CMAKE_SOURCE_DIR}/Wave
  DESTINATION ${GRABO_INSTALL_SHAREDDIR}
  FILES_MATCHING REGEX "/Data/l[0-9][0-9]\\.dat$" REGEX "/Sprites/[^/]*\\.bmp$" REGEX "/Wave/[^/]*\\.wav$")
install(FILES ${GRABO_PKG_OUT}/${GRABO_APP_ID}.desktop ${GRABO_PKG_OUT}/${GRABO_APP_ID}.editor.desktop
  DESTINATION share/applications)
install(FILES ${GRABO_PKG_OUT}/${GRABO_APP_ID}.metainfo.xml DESTINATION share/metainfo)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES ${GRABO_PKG_DIR}/icons/${size}x${size}/graboglumps.png
    DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
# Debian's way: the copyright file names every licence, whose texts are in
# /usr/share/common-licenses/.
install(FILES ${GRABO_PKG_OUT}/copyright ${GRABO_PKG_OUT}/changelog.gz
  DESTINATION share/doc/graboglumps)
# The manual page names the installed folders, so it is filled in when installing, with the
# prefix of that installation (cpack's /usr included), and compressed as Debian wants it.
install(CODE "
  set(GRABO_PKG_DIR \"${GRABO_PKG_DIR}\")
  set(GRABO_PKG_OUT \"${GRABO_PKG_OUT}\")
  set(PROJECT_VERSION \"${PROJECT_VERSION}\")
  set(GRABO_RELEASE_DATE \"${GRABO_RELEASE_DATE}\")
  set(GRABO_INSTALL_GAMEDIR \"${GRABO_INSTALL_GAMEDIR}\")
  set(GRABO_INSTALL_SHAREDDIR \"${GRABO_INSTALL_SHAREDDIR}\")
  include(\"${GRABO_PKG_DIR}/install_man.cmake\")")

# The Debian package. Its dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME graboglumps)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The GRABOGLUMPS developers")
set(CPACK_PACKAGE_CONTACT "${GRABO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GRABO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-based digger game: dig, collect fruit, dodge falling stones")
# The long description; cpack puts the summary line first.
set(CPACK_PACKAGE_DESCRIPTION "Steer a digger through a side view of sand, walls and stones:
dig tunnels, eat apples and bananas, grab extra lives, dodge falling stones
and roaming monsters, and blow holes with dynamite. 20 levels with passwords,
and a high score list for every player. All texts in the game are German.
The level editor (graboglumps-editor) makes new levels, plays them at once
and shares them as links that play in a web browser.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${GRABO_WEB_URL})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
