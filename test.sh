#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test. build/ holds the normal build;
# build-asan/ the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer, which
# ctest runs as the test sanitize.unit_tests next to the unit, end-to-end and fuzz tests;
# build-web/ the game for web browsers, played in headless Chromium by the test web.browser;
# build-windows/ the game and its unit tests for Windows, cross-built with MinGW-w64, which the
# tests windows.unit_tests and windows.smoke run under Wine.
# The ctest summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRABO_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$(nproc)" --target graboglumps_tests
# The game for web browsers (build-web/), which the test web.browser plays in Chromium.
tools/build_web.sh
# The game and the unit tests for Windows (build-windows/), run under Wine by windows.*.
tools/build_windows.sh --tests
cd build
ctest --output-on-failure -j"$(nproc)"
