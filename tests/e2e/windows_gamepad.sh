#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Controllers on the Windows host under Wine (run through tools/wine_run.sh): a stand-in for
# xinput1_4.dll (tests/e2e/fake_xinput.cpp), put into the throw-away prefix's system32 where
# Windows' own is, reports the controllers this script writes into a file, and the real game
# reads them through XInput. A controller plugged in while the game runs moves the menu's
# marker with the held d-pad and with the stick; pulled out and plugged into another slot,
# A starts the game, the stick steps the player, X switches the sound and Back gives up a
# life.
source "$(dirname "$0")/lib.sh"
[[ -n $E2E_RUNNER ]] || e2e_fail "run me through tools/wine_run.sh"

cp "$(dirname "$E2E_GAME")/fake_xinput.dll" "$WINEPREFIX/drive_c/windows/system32/xinput1_4.dll"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;xinput1_4=n"
pads=$E2E_TMP/pads
: >"$pads"
export GRABO_FAKE_XINPUT="Z:${pads//\//\\}"
# The controllers now, one "SLOT BUTTONS X Y" each (none: all pulled out); replaced in one
# step, so the game never reads half a file.
set_pads() {
    printf '%s\n' "$@" >"$pads.new"
    mv "$pads.new" "$pads"
}
# XINPUT_GAMEPAD's buttons.
DPAD_DOWN=0002 BACK=0020 A=1000 X=4000

e2e_start_xvfb 800x600
folder=$(e2e_game_folder)
sprites=$folder/Sprites
# Level 1: the player with an apple to his right (5 points for the step), then a wall.
printf '1,1\r\n4,2\r\n0\r\n0,10\r\n30,10\r\n10,10\r\n31,10\r\n' >"$folder/Data/l01.dat"
marker_at() { e2e_bmp_is 300 "$1" "$sprites/Vstein.bmp"; }

e2e_start "$folder"
e2e_wait_window
e2e_wait_text 36 40 "SOUND EIN" "the menu"
e2e_wait_screen "the marker at entry 1" marker_at 418
# (Empty slots are looked at once a second.)
set_pads "0 $DPAD_DOWN 0 0"
e2e_wait_screen "the marker at entry 4 with the d-pad held down" marker_at 562
set_pads "0 0 0 0"
set_pads "0 0 0 32767"
e2e_wait_screen "the marker at entry 1 with the stick held up" marker_at 418
set_pads "0 0 0 0"

# Out, and in again at another slot: it works as the first did.
set_pads
set_pads "2 $A 0 0"
e2e_wait_text 36 2 "PUNKTE:       0" "the status line of level 1 after A"
set_pads "2 0 32767 0"
e2e_wait_text 36 2 "PUNKTE:       5" "5 points for the step right with the stick"
# The game looks at held keys at its input ticks: X and Back are held until the game has
# acted on them (a moment's hold can fall between two ticks on a busy machine). S switches
# the sound at every tick it is held, so either word shows it.
sound_switched() { e2e_text_is 23 43 "-SOUND AUS-" || e2e_text_is 23 43 "-SOUND EIN-"; }
set_pads "2 $X 0 0"
e2e_wait_screen "the sound switched with X" sound_switched
set_pads "2 0 0 0"
set_pads "2 $BACK 0 0"
e2e_wait_text 36 30 "LEBEN:  1" "a life given up with Back"
set_pads "2 0 0 0"
e2e_close_window
e2e_expect_exit 0
if grep -q "no gamepads" "$E2E_GAME_OUT.err"; then e2e_fail "XInput was not loaded"; fi
echo "windows_gamepad: ok"
