#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Installs what is missing, builds, and runs every test. tools/release.sh --tests builds
# build/ (the game, its tests and tools, the Debian package), build-windows/ (the game and its
# unit tests for Windows, cross-built with MinGW-w64, which the tests windows.* run under
# Wine), build-web/ (the game for web browsers, which web.browser plays in Chromium) and
# gathers the release's files in build-release/ (which release.reproducible builds a second
# time elsewhere and compares); build-asan/ holds the unit tests under AddressSanitizer and
# UndefinedBehaviorSanitizer, which ctest runs as sanitize.unit_tests.
# The tests get a temporary folder of their own (TMPDIR): whatever they leave in it fails the
# run and is listed. Otherwise the ctest summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh test
tools/release.sh --tests build-release
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRABO_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)" --target graboglumps_tests

tmp=$(mktemp -d "${TMPDIR:-/tmp}/grabo_run.XXXXXX")
# Others may enter it, as they may enter /tmp: package.install, run as root, starts the
# launcher as another user in a folder below it.
chmod 755 "$tmp"
status=0
(cd build && TMPDIR=$tmp ctest --output-on-failure -j"$(nproc)") || status=$?
if [[ -n $(ls -A "$tmp") ]]; then
    echo "test.sh: the tests left this behind in $tmp:" >&2
    ls -A "$tmp" | head -n 20 >&2
    ((status)) || status=1
else
    rmdir "$tmp"
fi
exit "$status"
