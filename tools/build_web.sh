#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the game for web browsers into build-web/ (index.html, the editor's editor.html, their
# files, and sw.js that keeps them all for playing offline), with Debian's emscripten package.
# Serve the folder with any web server, e.g.
#   cd build-web && python3 -m http.server 8000      then open http://localhost:8000/
# Usage: tools/build_web.sh [BUILD_FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build-web}
# Debian's emcc finds its JavaScript modules through NODE_PATH when the machine's node is
# not Debian's own.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
# and runs best on Debian's python3 (a python3 of pyenv or a virtualenv may stand first).
[[ -x /usr/bin/python3 ]] && export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out" -j"$(nproc)"
