#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The game starts under X in a copy of its folder, fills the screen with the main menu
# (title, entries, high score frame, marker), ends with exit code 0 both by Esc and by a
# window close request, and starts a game from the menu: the level's view around the
# player, the status line, and Esc in play costing a life.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
folder=$(e2e_game_folder)
sprites=$folder/Sprites
e2e_screenshot
e2e_expect_rect 0 0 800 600 FFFFFF "the empty screen before the game"

# A tiny level 1 of our own, so that the view's contents are known: the player at (2, 2)
# in a ring of walls, an apple to his right. Cells column by column.
printf '2,2\r\n3,3\r\n0\r\n10,10,10\r\n10,0,10\r\n10,30,10\r\n' >"$folder/Data/l01.dat"

# The title glyph G (glyphs 1 and 6): which of its 5 x 5 blocks are set, row by row.
G_PATTERN=0111110000100111000101110

expect_glyph_g() {
    local x0=$1 y0=$2 r c
    for r in 0 1 2 3 4; do
        for c in 0 1 2 3 4; do
            local x=$((x0 + 10 * c)) y=$((y0 + 10 * r))
            if [[ ${G_PATTERN:$((5 * r + c)):1} == 1 ]]; then
                e2e_expect_bmp "$x" "$y" "$sprites/Vstein.bmp" "title block at ($x, $y)"
            else
                e2e_expect_rect "$x" "$y" 10 10 000000 "no title block at ($x, $y)"
            fi
        done
    done
}

# --- the menu, then Esc
e2e_start "$folder"
e2e_wait_window
e2e_wait_for e2e_window_size_is 800 600 || e2e_fail "not full screen: $(e2e_window_geometry)"
# The menu screen is shown at once when it is complete; the marker follows right after.
e2e_wait_text 36 40 "SOUND EIN" "the menu"
e2e_wait_screen "the marker at entry 1" e2e_bmp_is 300 418 "$sprites/Vstein.bmp"
e2e_expect_text 1 1 "test version"
e2e_expect_text 27 40 "SPIEL STARTEN STUFE: 1"
e2e_expect_text 30 40 "SPIEL BEENDEN"
e2e_expect_text 33 40 "PASSWORT EINGEBEN"
e2e_expect_text 12 43 "BESTENLISTE"
# No high score file: ten empty names with 0 points.
for row in {14..23}; do
    e2e_expect_text "$row" 37 "                  " "empty name in row $row"
    e2e_expect_text "$row" 55 "     0" "0 points in row $row"
done
expect_glyph_g 80 80
expect_glyph_g 355 50
e2e_expect_bmp 335 110 "$sprites/ZK.bmp" "the picture under the title"
# The frame: ten boxes in blue 101 (inside) to 110 (outside).
e2e_expect_rect 260 160 251 1 00006E "frame, outer top edge"
e2e_expect_rect 260 390 251 1 00006E "frame, outer bottom edge"
e2e_expect_rect 260 160 1 231 00006E "frame, outer left edge"
e2e_expect_rect 510 160 1 231 00006E "frame, outer right edge"
e2e_expect_rect 269 169 233 1 000065 "frame, inner top edge"
e2e_expect_rect 501 169 1 213 000065 "frame, inner right edge"
# The marker on entry 1, none at the other entries.
for y in 466 514 562; do e2e_expect_rect 300 "$y" 10 10 000000 "no marker at y $y"; done
# Elsewhere the page is black (and covers Xvfb's white root).
e2e_expect_rect 0 160 250 240 000000 "left of the frame"
e2e_expect_rect 0 592 800 8 000000 "below the last text row"
e2e_hold_key Escape
e2e_expect_exit 0
[[ ! -e $folder/Data/High.dat ]] || e2e_fail "Esc in the menu wrote the high score file"

# --- the close request in the menu
e2e_start "$folder"
e2e_wait_window
e2e_wait_text 36 40 "SOUND EIN" "the menu"
e2e_close_window
e2e_expect_exit 0

# --- a game: entry 1 starts it after the wipe
e2e_start "$folder"
e2e_wait_window
e2e_wait_text 36 40 "SOUND EIN" "the menu"
e2e_hold_key Return
e2e_wait_text 36 2 "PUNKTE:       0" "the status line"
e2e_expect_text 36 30 "LEBEN:  2"
e2e_expect_text 36 52 "STUFE:   1"
e2e_expect_text 36 75 "PASSWORT:"
# The player stands at (360, 280) in one of his first four frames (right, then standing).
player_shown() {
    local n
    for n in 01 02 03 04; do e2e_bmp_is 360 280 "$sprites/Man$n.bmp" && return 0; done
    return 1
}
e2e_wait_screen "the player's figure at (360, 280)" player_shown
# Cell (x, y) is drawn at ((x - 2 + 9) * 40, (y - 2 + 7) * 40).
e2e_expect_bmp 400 280 "$sprites/apfel.bmp" "the apple right of the player"
for xy in "320 240" "360 240" "400 240" "320 280" "320 320" "360 320" "400 320"; do
    e2e_expect_bmp "${xy% *}" "${xy#* }" "$sprites/mauer01.bmp" "the wall at ${xy/ /, }"
done
# Column 0 and row 0 are empty cells (black squares); beyond them nothing is drawn.
e2e_expect_rect 0 0 800 200 000000 "the view above the level"
e2e_expect_rect 440 200 360 360 000000 "the view right of the level"

# Esc in play costs a life: the 3 s pause, the wipe, and the level again with one life less.
e2e_hold_key Escape
e2e_wait_text 36 30 "LEBEN:  1" "one life left after Esc"
e2e_expect_text 36 2 "PUNKTE:       0"
e2e_expect_bmp 400 280 "$sprites/apfel.bmp" "the apple after the restart"
e2e_close_window
e2e_expect_exit 0
echo "smoke: ok"
