#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Two copies of the game in one folder share "Data\High.dat": both start with the same list,
# A enters a result, then B does; B's entry goes into the list as the file holds it then, so
# both stay. A quits through "SPIEL BEENDEN", then B: neither writes its list back over the
# other's. Then the same again with B quitting first. The file ends with all four entries.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
folder=$(e2e_game_folder)
sprites=$folder/Sprites
high=$folder/Data/High.dat

# Level 1: the player at (1, 1) on a floor of wall, an apple to his right, then a wall with
# bananas behind it: steps right score 5 points once, and the level is never complete.
printf '1,1\r\n4,2\r\n0\r\n0,10\r\n30,10\r\n10,10\r\n31,10\r\n' >"$folder/Data/l01.dat"

# The lib keeps one game at a time in E2E_GAME_PID, E2E_GAME_OUT and E2E_WINDOW; these put a
# copy's aside and take it back.
declare -A pid out window
keep_as() { pid[$1]=$E2E_GAME_PID out[$1]=$E2E_GAME_OUT window[$1]=$E2E_WINDOW; }
# Takes copy $1 back, raises its window and gives it the keyboard.
switch_to() {
    E2E_GAME_PID=${pid[$1]} E2E_GAME_OUT=${out[$1]} E2E_WINDOW=${window[$1]}
    timeout "$E2E_TIMEOUT" xdotool windowactivate --sync "$E2E_WINDOW" >/dev/null 2>&1 || true
    e2e_wait_for bash -c "[[ \$(xdotool getwindowfocus 2>/dev/null) == $E2E_WINDOW ]]" ||
        e2e_fail "copy $1's window did not get the keyboard focus"
    # Gaining the focus releases every key in the game (see e2e_wait_window).
    sleep 0.5
}

# Starts copy $1 and finds its window: the game's window that is not another running copy's.
start_copy() {
    e2e_start "$folder"
    local deadline=$((SECONDS + E2E_TIMEOUT)) w
    while [[ -z $E2E_WINDOW ]]; do
        for w in $(xdotool search --onlyvisible --name '^GRABOGLUMPS$' 2>/dev/null); do
            [[ " ${window[*]} " == *" $w "* ]] || E2E_WINDOW=$w
        done
        [[ -n $E2E_WINDOW ]] && break
        ((SECONDS < deadline)) || e2e_fail "copy $1: no window of its own within ${E2E_TIMEOUT}s"
        sleep 0.1
    done
    keep_as "$1"
    switch_to "$1"
    e2e_wait_text 36 40 "SOUND EIN" "copy $1: the menu"
}

# The list's rows from 14 on show these names, 5 points each.
expect_list() {
    local copy=$1 row=14 name
    shift
    for name in "$@"; do
        e2e_wait_text "$row" 37 "$(printf '%-18s     5' "$name")" "copy $copy: $name at row $row"
        row=$((row + 1))
    done
}

# From the menu: 5 points, two lives given up with Esc, the name entered.
enter_result() {
    local copy=$1 name=$2
    switch_to "$copy"
    e2e_hold_key Return
    e2e_wait_text 36 2 "PUNKTE:       0" "copy $copy: the status line of level 1"
    e2e_hold_key Right
    e2e_wait_text 36 2 "PUNKTE:       5" "copy $copy: 5 points for the apple"
    e2e_hold_key Escape
    e2e_wait_text 36 30 "LEBEN:  1" "copy $copy: one life left after Esc"
    e2e_hold_key Escape
    E2E_TIMEOUT=30 e2e_wait_text 20 35 "Namen bitte eingeben? " "copy $copy: the name entry"
    e2e_type "$name"
    e2e_wait_text 20 35 "Namen bitte eingeben? $name" "copy $copy: the typed name"
    e2e_key Return
    e2e_wait_text 36 40 "SOUND EIN" "copy $copy: the menu after the name"
    keep_as "$copy"
}

# Through "SPIEL BEENDEN": the marker down once, Enter, the wipe, exit code 0.
quit_copy() {
    switch_to "$1"
    e2e_wait_screen "copy $1: the marker at entry 1" e2e_bmp_is 300 418 "$sprites/Vstein.bmp"
    e2e_tap_until Down "copy $1: the marker at entry 2" e2e_bmp_is 300 466 "$sprites/Vstein.bmp"
    e2e_hold_key Return
    e2e_expect_exit 0
    unset "pid[$1]" "out[$1]" "window[$1]"
}

list_file() {
    local name
    for name in "$@"; do printf '"%s"\r\n5\r\n' "$name"; done
    for ((i = $#; i < 10; i++)); do printf '""\r\n0\r\n'; done
}
expect_file() {
    list_file "$@" >"$E2E_TMP/High.expected"
    cmp -s "$high" "$E2E_TMP/High.expected" || e2e_fail "Data/High.dat: $(od -c "$high" 2>&1 | head -20)"
}

# Round 1: A enters, B enters, A quits, B quits.
start_copy A
start_copy B
enter_result A Anna
expect_list A Anna
expect_file Anna
enter_result B Bert
expect_list B Anna Bert
expect_file Anna Bert
quit_copy A
expect_file Anna Bert
quit_copy B
expect_file Anna Bert

# Round 2: A enters, B enters, B quits, A quits.
start_copy A
start_copy B
enter_result A Cleo
enter_result B Dora
expect_list B Anna Bert Cleo Dora
quit_copy B
quit_copy A
expect_file Anna Bert Cleo Dora

# No temporary file is left behind.
leftovers=$(find "$folder/Data" -name '*.tmp')
[[ -z $leftovers ]] || e2e_fail "temporary files left: $leftovers"
echo "two_copies: ok"
