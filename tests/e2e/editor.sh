#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The level editor under X in a copy of the game folder: it shows level 1 around the
# player's start, two apples painted with the mouse and Ctrl+S land in Data/l01.dat, and the
# game then plays them; leaving with unsaved changes asks first, and Esc without any leaves
# at once. E2E_EDITOR names the program (default: the desktop build's).
source "$(dirname "$0")/lib.sh"

E2E_EDITOR=${E2E_EDITOR:-$E2E_BUILD/graboglumps-editor}
e2e_start_xvfb 800x600
folder=$(e2e_game_folder)
sprites=$folder/Sprites
shipped=$(cat "$folder/Data/l01.dat")

pointer() { timeout "$E2E_TIMEOUT" xdotool mousemove "$1" "$2"; }
# Left button down at one page pixel, up at another (the editor sees each motion).
paint() {
    pointer "$1" "$2"
    sleep 0.2
    timeout "$E2E_TIMEOUT" xdotool mousedown 1
    sleep 0.2
    pointer "$3" "$4"
    sleep 0.2
    timeout "$E2E_TIMEOUT" xdotool mouseup 1
}

e2e_start "$folder" "$E2E_EDITOR"
e2e_wait_window
e2e_wait_for e2e_window_size_is 800 600 || e2e_fail "not full screen: $(e2e_window_geometry)"
# The view puts the player's start at column 7, row 6 of its 40 x 40 cells.
e2e_wait_screen "the player's start at (280, 240)" e2e_bmp_is 280 240 "$sprites/Man03.bmp"
e2e_expect_text 29 71 "STUFE 01"
e2e_expect_bmp 760 40 "$sprites/apfel.bmp" "the apple in the palette"
# The apple into the palette, then a stroke over the two cells right of the start.
pointer 780 60
e2e_click 1
paint 340 260 380 260
pointer 700 500  # the frame under the pointer off the level
both_apples() { e2e_bmp_is 320 240 "$sprites/apfel.bmp" && e2e_bmp_is 360 240 "$sprites/apfel.bmp"; }
e2e_wait_screen "the two painted apples" both_apples
e2e_expect_text 33 71 "NICHT GESPEICHERT"
e2e_key ctrl+s
e2e_wait_text 33 71 "GESPEICHERT      " "saved"
[[ $(cat "$folder/Data/l01.dat") != "$shipped" ]] || e2e_fail "Data/l01.dat did not change"
[[ $(cat "$folder/Data/Original/l01.dat") == "$shipped" ]] || e2e_fail "the shipped level was not kept"
# Saved: Esc leaves at once.
e2e_key Escape
e2e_expect_exit 0

# The game plays the saved level: the apples right of the player.
e2e_start "$folder"
e2e_wait_window
e2e_wait_text 36 40 "SOUND EIN" "the menu"
e2e_hold_key Return
e2e_wait_text 36 2 "PUNKTE:       0" "the game"
e2e_wait_screen "the first painted apple in the game" e2e_bmp_is 400 280 "$sprites/apfel.bmp"
e2e_expect_bmp 440 280 "$sprites/apfel.bmp" "the second painted apple in the game"
e2e_close_window
e2e_expect_exit 0

# Unsaved changes: the close request asks, and N leaves without saving.
saved=$(cat "$folder/Data/l01.dat")
e2e_start "$folder" "$E2E_EDITOR" 1
e2e_wait_window
e2e_wait_screen "the editor again" e2e_bmp_is 320 240 "$sprites/apfel.bmp"
pointer 420 260
e2e_click 1
pointer 700 500
e2e_wait_text 33 71 "NICHT GESPEICHERT" "a change"
e2e_close_window
e2e_wait_text 6 4 "J = JA, SPEICHERN" "the question"
e2e_key n
e2e_expect_exit 0
[[ $(cat "$folder/Data/l01.dat") == "$saved" ]] || e2e_fail "N saved the level"
echo "editor: ok"
