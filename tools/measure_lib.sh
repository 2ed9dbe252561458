# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Shared set-up of the measuring scripts, on the end-to-end tests' helpers: a private Xvfb
# (MEASURE_SIZE, default 800x600 without a window manager; another size gets openbox, which
# grants the full screen), a copy of the game folder without a high score list, and clean-up
# on exit (which also ends the program whose id is in E2E_GAME_PID). Sets game (the binary),
# folder (the game's working folder) and exports DISPLAY and SDL_AUDIODRIVER (dummy).
source "$(dirname "${BASH_SOURCE[0]}")/../tests/e2e/lib.sh"
game="${GRABO_GAME:-$E2E_GAME}"
measure_size=${MEASURE_SIZE:-800x600}
if [ "$measure_size" = 800x600 ]; then
    E2E_WM=none e2e_start_xvfb 800x600
else
    e2e_start_xvfb "$measure_size"
fi
folder=$(e2e_game_folder)

# The median of the numbers given.
median() { printf '%s\n' "$@" | sort -n | awk '{ a[NR] = $1 } END { print a[int((NR + 1) / 2)] }'; }

# Starts the game in $folder in the background (E2E_GAME_PID is the game itself); extra
# environment as arguments (NAME=value ...). Its stderr goes to $E2E_TMP/game.err.
measure_start_game() {
    (cd "$folder" && exec env "$@" "$game" >/dev/null 2>"$E2E_TMP/game.err") &
    E2E_GAME_PID=$!
}

measure_stop_game() {
    kill "$E2E_GAME_PID" 2>/dev/null || true
    wait "$E2E_GAME_PID" 2>/dev/null || true
    E2E_GAME_PID=""
}

# A key held briefly: long enough for the game's 0.1 s look, too short to act twice.
measure_tap() {
    xdotool keydown "$1"
    sleep 0.15
    xdotool keyup "$1"
}

# Level 1 for the name entry: the player at (1, 1) on a floor of wall, an apple to his right
# (5 points), then a wall with bananas behind it, so the level is never complete.
measure_scoring_level() {
    printf '1,1\r\n4,2\r\n0\r\n0,10\r\n30,10\r\n10,10\r\n31,10\r\n' >"$folder/Data/l01.dat"
}
