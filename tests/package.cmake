# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The Linux installation and the Debian package, checked from outside (ctest -L package):
#   package.install  cmake --install under another prefix with DESTDIR, and the launcher's
#                    game folders, with a stand-in for the game program (any user)
#   package.deb      builds the .deb, checks its contents, dependencies and desktop data,
#                    then, as root, installs it, plays it as a fresh user under Xvfb and
#                    removes it again (skipped when not root)
if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(PKG_TEST_ENV "PKG_BUILD=${CMAKE_BINARY_DIR};PKG_SOURCE=${CMAKE_SOURCE_DIR};PKG_VERSION=${PROJECT_VERSION};PKG_APP_ID=${GRABO_APP_ID};E2E_BUILD=${CMAKE_BINARY_DIR};E2E_SOURCE=${CMAKE_SOURCE_DIR}")
  add_test(NAME package.install COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/install.sh)
  set_tests_properties(package.install PROPERTIES TIMEOUT 120 LABELS package ENVIRONMENT "${PKG_TEST_ENV}")
  add_test(NAME package.deb COMMAND bash ${CMAKE_SOURCE_DIR}/tests/package/deb.sh)
  set_tests_properties(package.deb PROPERTIES TIMEOUT 600 LABELS package SKIP_RETURN_CODE 77
    ENVIRONMENT "${PKG_TEST_ENV}")
endif()
