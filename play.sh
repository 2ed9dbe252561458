#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Installs what is missing, builds, and starts the game; `./play.sh --editor [N | FILE]`
# starts the level editor instead (level N of Data/, or a level file).
set -euo pipefail
cd "$(dirname "$0")"
tools/install_deps.sh play
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
target=graboglumps
if [[ ${1:-} == --editor ]]; then
    shift
    target=graboglumps-editor
    # A level file named from here stays found in the game's folder.
    if [[ $# -ge 1 && ! $1 =~ ^[0-9]+$ && $1 != -* ]]; then set -- "$(readlink -m -- "$1")"; fi
fi
cmake --build build -j"$(nproc)" --target "$target"
exec "build/$target" "$@"
