#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Takes the screenshots of the AppStream data from the game itself: the real program under
# Xvfb at 800 x 600, driven with xdotool (the end-to-end tests' helpers), saved as PNG.
#   menu: the main menu with a high score list of a few names
#   play: level 1 after a few steps right and down
# Needs the built game (build/graboglumps, build/tools/xwd_pixel) and Xvfb, xdotool, xwd.
# Usage: tools/make_screenshots.sh [output folder]   (default: packaging/linux/screenshots)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
OUT=$(mkdir -p "${1:-$ROOT/packaging/linux/screenshots}" && cd "${1:-$ROOT/packaging/linux/screenshots}" && pwd)
E2E_SOURCE=$ROOT
source "$ROOT/tests/e2e/lib.sh"

shoot() {
    e2e_screenshot
    python3 "$ROOT/tools/xwd_to_png.py" "$E2E_SHOT" "$OUT/graboglumps-$1.png" 0 0 800 600
    echo "wrote $OUT/graboglumps-$1.png"
}

e2e_start_xvfb 800x600
folder=$(e2e_game_folder)
{
    for entry in "Anna 12840" "Paul 9305" "Mia 7710" "Jonas 4025" "Lena 2650" "Ben 1515"; do
        printf '"%s"\r\n%s\r\n' "${entry% *}" "${entry#* }"
    done
    for _ in 1 2 3 4; do printf '""\r\n0\r\n'; done
} >"$folder/Data/High.dat"

e2e_start "$folder"
e2e_wait_window
e2e_wait_text 14 37 "Anna" "the menu with its list"
e2e_wait_screen "the marker at entry 1" e2e_bmp_is 300 418 "$folder/Sprites/Vstein.bmp"
shoot menu

e2e_hold_key Return
e2e_wait_text 36 2 "PUNKTE:       0" "the status line of level 1"
sleep 1
e2e_hold_key Right 0.8
e2e_hold_key Down 0.4
sleep 1
shoot play
e2e_close_window
e2e_expect_exit 0
