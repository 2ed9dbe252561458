#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# How exactly the running game keeps its timing under Xvfb, from its trace (GRABO_TRACE=1:
# a line on stderr for each timed action with how late it was taken, see platform/trace.h).
#   tools/measure_timing.sh [runs, default 3] [seconds standing, default 20]
# Each run plays twice:
#   - level 1 as shipped: the menu idles 5 s, Enter starts the level (a closing wipe), the
#     player stands still: the menu's 0.1 s ticks, the 0.1 s animation, 0.3 s monster and
#     0.7 s falling-check periods;
#   - a level of its own, a column of 28 stones over the player: every falling check drops
#     them one by one (28 fall steps of 0.04 s), the player is hit twice: two 3 s pauses, a
#     wipe after the first, the 5 s game-over show and its wipe.
# Prints per run and over all runs: how late each kind of timed action was taken (median,
# 99th percentile and largest, in ms), every wipe's length and the pictures of each show.
# Needs build/graboglumps, Xvfb and xdotool; MEASURE_SIZE=1920x1080 for a full screen of that
# size.
set -euo pipefail
runs=${1:-3}
standing=${2:-20}
source "$(dirname "$0")/measure_lib.sh"
all=$E2E_TMP/all.trace
: >"$all"
shipped_level=$E2E_TMP/l01.dat
cp "$folder/Data/l01.dat" "$shipped_level"

# 3 columns of 30 rows, column by column: walls; 28 stones, the player, a wall; bananas on
# top of walls (so the level is never complete).
stones_level() {
    {
        printf '2,29\r\n3,30\r\n0\r\n'
        for _ in $(seq 30); do printf '10\r\n'; done
        for _ in $(seq 28); do printf '20\r\n'; done
        printf '0\r\n10\r\n31\r\n'
        for _ in $(seq 29); do printf '10\r\n'; done
    } >"$folder/Data/l01.dat"
}

# Late times in ms of the marks named $1 in trace file $2, one a line, sorted.
late_ms() { awk -v k="$1" '$3 == k { printf "%.3f\n", $5 * 1000 }' "$2" | sort -n; }

# "median / p99 / max ms (n)" of the numbers on stdin.
stats() {
    awk '{ a[NR] = $1 } END {
        if (NR == 0) { print "none"; exit }
        p = int(NR * 0.99 + 0.999999); if (p < 1) p = 1
        printf "median %.3f, p99 %.3f, max %.3f ms (%d)\n", a[int((NR + 1) / 2)], a[p], a[NR], NR
    }'
}

report() {
    local trace=$1 k
    for k in fall menu animation monsters gravity; do
        echo "  $k: $(late_ms "$k" "$trace" | stats)"
    done
    echo "  all periods (0.1 / 0.3 / 0.7 s): $(cat <(late_ms menu "$trace") \
        <(late_ms animation "$trace") <(late_ms monsters "$trace") <(late_ms gravity "$trace") |
        sort -n | stats)"
    echo "  wipes (s): $(awk '$3 == "wipe" { s = $4 } $3 == "wiped" { printf "%.4f ", $4 - s }' "$trace")"
    echo "  game-over pictures: $(awk '$3 == "hit" { n = 0 } $3 == "picture" { ++n }
        $3 == "wipe" && n > 0 { printf "%d ", n; n = 0 }' "$trace")"
}

for run in $(seq "$runs"); do
    trace=$E2E_TMP/run$run.trace
    : >"$trace"
    cp "$shipped_level" "$folder/Data/l01.dat"
    measure_start_game GRABO_TRACE=1
    sleep 5
    xdotool key Return
    sleep "$standing"
    measure_stop_game
    grep ' trace ' "$E2E_TMP/game.err" >>"$trace" || true

    stones_level
    measure_start_game GRABO_TRACE=1
    sleep 3
    xdotool key Return
    e2e_wait_for 60 -- bash -c "[ \$(grep -c ' trace wiped' '$E2E_TMP/game.err') -ge 3 ]" ||
        echo "run $run: the game over did not come" >&2
    measure_stop_game
    # The periods run on from before the hits here: only the falls, the menu, the pauses,
    # the show and the wipes count.
    grep -E ' trace (fall|menu|hit|picture|wipe|wiped) ' "$E2E_TMP/game.err" >>"$trace" || true
    echo "run $run:"
    report "$trace"
    cat "$trace" >>"$all"
done
echo "all $runs runs ($measure_size):"
report "$all"
