#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# A game controller plugged in while the game runs (SDL's virtual joystick, worked through
# tests/e2e/pad_game.cpp): a held d-pad direction and the stick move the menu's marker, the
# controller can be pulled out and plugged in again, A starts the game, the held stick steps
# the player, X switches the sound (S) and Back gives up a life (Esc).
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
folder=$(e2e_game_folder)
sprites=$folder/Sprites
# Level 1: the player with an apple to his right (5 points for the step), then a wall.
printf '1,1\r\n4,2\r\n0\r\n0,10\r\n30,10\r\n10,10\r\n31,10\r\n' >"$folder/Data/l01.dat"

# SDL's game controller buttons and axes.
A=0 X=2 BACK=4 DPAD_DOWN=12 LEFT_X=0 LEFT_Y=1

pipe=$E2E_TMP/pad
mkfifo "$pipe"
# Opened for reading and writing, so that neither end waits for the other.
exec 4<>"$pipe"
commands=0
# Sends a command and waits until the program has carried it out.
pad() {
    commands=$((commands + 1))
    echo "$* $commands" >&4
    e2e_wait_output "pad: $* $commands"
}
marker_at() { e2e_bmp_is 300 "$1" "$sprites/Vstein.bmp"; }

GRABO_PAD_COMMANDS=$pipe e2e_start "$folder" "$E2E_BUILD/tools/pad_game"
e2e_wait_window
e2e_wait_text 36 40 "SOUND EIN" "the menu"
e2e_wait_screen "the marker at entry 1" marker_at 418

pad attach
pad button $DPAD_DOWN 1
e2e_wait_screen "the marker at entry 4 with the d-pad held down" marker_at 562
pad button $DPAD_DOWN 0
pad axis $LEFT_Y -32768
e2e_wait_screen "the marker at entry 1 with the stick held up" marker_at 418
pad axis $LEFT_Y 0

# Out and in again: the new controller works as the first did.
pad detach
pad attach
pad button $A 1
e2e_wait_text 36 2 "PUNKTE:       0" "the status line of level 1 after A"
pad button $A 0
pad axis $LEFT_X 32767
e2e_wait_text 36 2 "PUNKTE:       5" "5 points for the step right with the stick"
pad axis $LEFT_X 0
# The game looks at held keys at its input ticks: X and Back are held until the game has
# acted on them. S switches the sound at every tick it is held, so either word shows it.
sound_switched() { e2e_text_is 23 43 "-SOUND AUS-" || e2e_text_is 23 43 "-SOUND EIN-"; }
pad button $X 1
e2e_wait_screen "the sound switched with X" sound_switched
pad button $X 0
pad button $BACK 1
e2e_wait_text 36 30 "LEBEN:  1" "a life given up with Back"
pad button $BACK 0
e2e_close_window
e2e_expect_exit 0
echo "gamepad: ok"
