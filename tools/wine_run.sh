#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Runs a command against the Windows build under Wine: a throw-away Wine prefix in a
# temporary folder (set up first, which takes some seconds, so that no test's wait has to
# cover it), E2E_GAME set to the program and E2E_RUNNER to Wine's launcher (tests/e2e/lib.sh
# starts the game through them), WINE to the launcher and WINESERVER to the Wine server for
# the command's own use. A prefix keeps the screen size of the first X server it ran on: a
# script that needs another size runs in a prefix of its own. Afterwards
# the prefix's Wine server is ended and the prefix removed, with the lock Wine's server left
# in the temporary folder.
#   tools/wine_run.sh BUILD_FOLDER COMMAND [ARGS...]
# e.g. tools/wine_run.sh build-windows bash tests/e2e/smoke.sh
#      tools/wine_run.sh build-windows sh -c '"$WINE" build-windows/graboglumps_tests.exe'
set -euo pipefail
build=$(cd "$1" && pwd)
shift
export WINE=${WINE:-/usr/lib/wine/wine64}
export WINESERVER=${WINESERVER:-$(dirname "$WINE")/wineserver}
[[ -x $WINE ]] || { echo "wine_run: no Wine at $WINE (tools/install_deps.sh test)" >&2; exit 1; }
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/grabo_wine.XXXXXX")
export WINEPREFIX
# Quiet, and no offer to install Mono or Gecko.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's server keeps its lock below the temporary folder, in wine-XXXXXX/server-DEV-INODE
# named after the prefix folder, and leaves it there: removed with the prefix.
server_dir=server-$(stat -c %D "$WINEPREFIX")-$(printf %x "$(stat -c %i "$WINEPREFIX")")
cleanup() {
    "$WINESERVER" -k >/dev/null 2>&1 || true
    "$WINESERVER" -w >/dev/null 2>&1 || true
    local dir
    for dir in "${TMPDIR:-/tmp}"/wine-*/"$server_dir"; do
        [[ -d $dir ]] || continue
        rm -rf "$dir"
        rmdir "$(dirname "$dir")" 2>/dev/null || true
    done
    rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
DISPLAY='' "$WINE" wineboot --init >/dev/null 2>&1 || true
"$WINESERVER" -w
export E2E_GAME=$build/graboglumps.exe E2E_RUNNER=$WINE
"$@"
