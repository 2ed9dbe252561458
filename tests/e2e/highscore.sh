#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# A game that scores, lost with two Esc presses, leads to the name entry; the name goes into
# "Data\High.dat" at once; the next start shows it in the menu's list, and quitting through
# the menu or with Esc leaves the file alone (the list has not changed since it was read).
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
folder=$(e2e_game_folder)
sprites=$folder/Sprites
high=$folder/Data/High.dat

# Level 1: the player at (1, 1) on a floor of wall, an apple to his right, then a wall with
# bananas behind it: steps right score 5 points once, and the level is never complete.
# Cells column by column.
printf '1,1\r\n4,2\r\n0\r\n0,10\r\n30,10\r\n10,10\r\n31,10\r\n' >"$folder/Data/l01.dat"

# The file after "Tester" has entered the empty list with 5 points.
expected=$E2E_TMP/High.expected
{
    printf '"Tester"\r\n5\r\n'
    for _ in {2..10}; do printf '""\r\n0\r\n'; done
} >"$expected"

e2e_start "$folder"
e2e_wait_window
e2e_wait_text 36 40 "SOUND EIN" "the menu"
e2e_hold_key Return
e2e_wait_text 36 2 "PUNKTE:       0" "the status line of level 1"
e2e_hold_key Right
e2e_wait_text 36 2 "PUNKTE:       5" "5 points for the apple"

# Two lives lost with Esc; the score stays.
e2e_hold_key Escape
e2e_wait_text 36 30 "LEBEN:  1" "one life left after Esc"
e2e_expect_text 36 2 "PUNKTE:       5" "the score after the lost life"
e2e_hold_key Escape
# The 3 s pause, the 5 s game-over show and the wipe come first.
E2E_TIMEOUT=30 e2e_wait_text 20 35 "Namen bitte eingeben? " "the name entry"
e2e_expect_bmp 335 110 "$sprites/ZK.bmp" "the title over the name entry"
[[ ! -e $high ]] || e2e_fail "the high score file was written before the name was entered"
e2e_type "Tester"
e2e_wait_text 20 35 "Namen bitte eingeben? Tester" "the typed name"
e2e_key Return

# The file is written as soon as the name is in.
e2e_wait_for cmp -s "$high" "$expected" ||
    e2e_fail "Data/High.dat after the name entry: $(od -c "$high" 2>&1 | head)"
# The menu comes back with the new entry and stays: the Enter that ended the name does not
# start a game.
e2e_wait_text 14 37 "Tester            " "the name in the menu's list"
sleep 1
e2e_screenshot
e2e_expect_text 14 37 "Tester            " "the menu still shown a second later"
e2e_expect_text 27 40 "SPIEL STARTEN STUFE: 1"
e2e_close_window
e2e_expect_exit 0

# A new start reads the list back; quitting through "SPIEL BEENDEN" (the marker down once,
# Enter, the wipe) ends with 0 and does not write the file: nothing was added to the list.
touch -d '2001-01-01' "$high"
e2e_start "$folder"
e2e_wait_window
e2e_wait_text 36 40 "SOUND EIN" "the menu at the second start"
e2e_expect_text 27 40 "SPIEL STARTEN STUFE: 1"
e2e_expect_text 14 37 "Tester            " "the name at entry 1"
e2e_expect_text 14 55 "     5" "the points at entry 1"
e2e_expect_text 15 55 "     0" "the points at entry 2"
e2e_tap_until Down "the marker at entry 2" e2e_bmp_is 300 466 "$sprites/Vstein.bmp"
e2e_expect_rect 300 418 10 10 000000 "no marker at entry 1"
e2e_hold_key Return
e2e_expect_exit 0
cmp "$high" "$expected" || e2e_fail "Data/High.dat after quitting: $(od -c "$high" | head)"
[[ $(stat -c %Y "$high") == $(date -d '2001-01-01' +%s) ]] || e2e_fail "quitting wrote the unchanged list"

# Esc in the menu ends with 0 and leaves the file as it is.
touch -d '2001-01-01' "$high"
e2e_start "$folder"
e2e_wait_window
e2e_wait_text 14 37 "Tester" "the list at the third start"
e2e_hold_key Escape
e2e_expect_exit 0
cmp "$high" "$expected" || e2e_fail "Data/High.dat changed by Esc in the menu"
[[ $(stat -c %Y "$high") == $(date -d '2001-01-01' +%s) ]] || e2e_fail "Esc in the menu rewrote Data/High.dat"
echo "highscore: ok"
