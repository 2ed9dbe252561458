#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the game for Windows with Debian's MinGW-w64 cross compiler into build-windows/ and
# packs the zip for players: build-windows/graboglumps-<version>-win64.zip (the program, Data/,
# Sprites/, Wave/, README.txt and the licences; it needs nothing installed on Windows), with
# tools/pack_zip.sh, so that the same sources give the same zip.
# tools/install_deps.sh test installs the cross compiler.
# Usage: tools/build_windows.sh [--tests] [BUILD_FOLDER]
#   --tests also builds the unit tests for Windows (graboglumps_tests.exe), which ctest runs
#   under Wine (./test.sh does so).
set -euo pipefail
cd "$(dirname "$0")/.."
tests=OFF
if [[ ${1:-} == --tests ]]; then
    tests=ON
    shift
fi
out=${1:-build-windows}
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DGRABO_WINDOWS_TESTS=$tests --no-warn-unused-cli >/dev/null
cmake --build "$out" -j"$(nproc)"
# Linked statically: Windows' own DLLs only (the C runtime msvcrt.dll is one of them).
for program in graboglumps graboglumps-editor; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$out/$program.exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
    others=$(grep -viE '^(kernel32|user32|gdi32|winmm|msvcrt)\.dll$' <<<"$dlls" || true)
    if [[ -n $others ]]; then
        echo "build_windows: $program.exe needs DLLs that Windows does not have: $others" >&2
        exit 1
    fi
done
# The zip: what `cmake --install` puts in a folder, packed the same way every time.
version=$(sed -n 's/^project(graboglumps VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
name=graboglumps-$version-win64
rm -rf "$out/zip"
cmake --install "$out" --prefix "$out/zip/$name" >/dev/null
tools/pack_zip.sh "$out/zip/$name" "$out/$name.zip"
rm -rf "$out/zip"
echo "build_windows: $out/$name.zip"
