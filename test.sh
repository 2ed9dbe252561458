#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. build/ holds the normal build;
# build-asan/ the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer, which
# ctest runs as the test sanitize.unit_tests next to the unit, end-to-end and fuzz tests.
# The ctest summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRABO_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)" --target graboglumps_tests
cd build
ctest --output-on-failure -j"$(nproc)"
