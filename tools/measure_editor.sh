#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The level editor's budgets on the real host under Xvfb: the first picture after the start
# (level 1 of the game folder, and a level file of the largest size, 550 x 550), and the
# processor use while the editor idles over the level.
#   tools/measure_editor.sh [runs, default 5] [idle seconds per run, default 10]
# Start-up: from just before the program is started to the first picture presented (printed
# with GRABO_TRACE=1). Idle: utime + stime from /proc/<pid>/stat over the seconds given,
# begun 2 s after the start, in percent of one core. Prints each run and the medians.
# Needs build/graboglumps-editor, build/tools/level_check (for nothing but its folder), Xvfb.
set -euo pipefail
runs=${1:-5}
seconds=${2:-10}
source "$(dirname "$0")/measure_lib.sh"
editor=${GRABO_EDITOR:-$E2E_BUILD/graboglumps-editor}
export GRABO_TRACE=1
ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

# The largest level: walls round a cave of sand, the player in its corner.
largest=$E2E_TMP/largest.dat
awk 'BEGIN {
    printf "12\r\n9\r\n550\r\n550\r\n0\r\n"
    for (x = 1; x <= 550; x++) {
        line = ""
        for (y = 1; y <= 550; y++) {
            c = (x > 10 && x <= 540 && y > 7 && y <= 544) ? ((x * 7 + y * 3) % 11 == 0 ? 30 : 1) : 10
            if (x == 12 && y == 9) c = 0
            line = line (y > 1 ? "," : "") c
        }
        printf "%s\r\n", line
    }
}' >"$largest"

# Prints the milliseconds from the start to the first picture; leaves the editor running.
start_editor() {
    local t0
    t0=$(date +%s.%N)
    (cd "$folder" && exec "$editor" "$@" >/dev/null 2>"$E2E_TMP/editor.err") &
    E2E_GAME_PID=$!
    for _ in $(seq 200); do grep -q "first picture" "$E2E_TMP/editor.err" 2>/dev/null && break; sleep 0.05; done
    if ! grep -q "first picture" "$E2E_TMP/editor.err"; then
        echo "measure_editor: no first picture within 10 s: $(tail -n 3 "$E2E_TMP/editor.err")" >&2
        exit 1
    fi
    awk -v a="$t0" '/first picture/ { printf "%.0f", ($NF - a) * 1000; exit }' "$E2E_TMP/editor.err"
}

level1=() big=() idle=()
for run in $(seq "$runs"); do
    ms=$(start_editor 1)
    sleep 2
    before=$(cpu_ticks "$E2E_GAME_PID")
    sleep "$seconds"
    after=$(cpu_ticks "$E2E_GAME_PID")
    measure_stop_game
    share=$(awk -v a="$before" -v b="$after" -v t="$ticks" -v s="$seconds" \
        'BEGIN { printf "%.2f", (b - a) / t / s * 100 }')
    big_ms=$(start_editor "$largest")
    measure_stop_game
    echo "run $run: first picture after $ms ms (level 1), $big_ms ms (550 x 550); idle $share % of a core"
    level1+=("$ms") big+=("$big_ms") idle+=("$share")
done
echo "editor: first picture median $(median "${level1[@]}") ms (level 1), $(median "${big[@]}") ms (550 x 550); idle median $(median "${idle[@]}") % of a core ($runs runs of $seconds s)"
