#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Builds the game for web browsers into build-web/ (index.html and its files), with Debian's
# emscripten package. Serve the folder with any web server, e.g.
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
# Emscripten 3.1.6 marks each packed data file with a random id (package_uuid, for caching
# it, which this game does not ask for): an id made from the data's own bytes instead, so that
# the same sources give the same .js files.
/usr/bin/python3 - "$out" <<'PY'
import hashlib, pathlib, re, sys
folder = pathlib.Path(sys.argv[1])
for js in sorted(folder.glob("*.js")):
    text = js.read_text(encoding="utf-8")
    name = re.search(r'var PACKAGE_NAME="([^"]+)"', text)
    if not name or '"package_uuid":"' not in text:
        continue
    digest = hashlib.sha256((folder / name.group(1)).read_bytes()).hexdigest()
    uuid = "-".join((digest[:8], digest[8:12], digest[12:16], digest[16:20], digest[20:32]))
    new = re.sub(r'"package_uuid":"[^"]*"', '"package_uuid":"%s"' % uuid, text)
    if new != text:
        js.write_text(new, encoding="utf-8")
PY
