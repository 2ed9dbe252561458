#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later
#
# Builds the game for Linux into build/ and packs the Debian package:
# build/graboglumps_<version>_amd64.deb. tools/install_deps.sh package installs what it needs.
# Usage: tools/build_deb.sh [--tests] [BUILD_FOLDER]
#   --tests also builds the unit tests, tools and benchmarks (./test.sh does so); without it
#   the folder holds only what the package needs (and the small level tools).
# The maintainer field: -DGRABO_MAINTAINER="Name <address>" once on a cmake line for the
# folder (packaging/linux/package.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
without_tests=ON
if [[ ${1:-} == --tests ]]; then
    without_tests=OFF
    shift
fi
out=${1:-build}
# Both settings are given every time, so that a folder configured one way is put right.
cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=$without_tests \
    -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=$without_tests >/dev/null
cmake --build "$out" -j"$(nproc)"
# CPack gives the package's members and the folders it makes the umask's modes: the usual one.
(umask 022 && cd "$out" && cpack -G DEB >/dev/null)
version=$(sed -n 's/^project(graboglumps VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
echo "build_deb: $out/graboglumps_${version}_$(dpkg --print-architecture).deb"
