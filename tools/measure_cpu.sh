#!/usr/bin/env bash
# Processor use of the running game under Xvfb, from /proc/<pid>/stat (utime + stime).
#   tools/measure_cpu.sh [menu|level|busy] [seconds per run, default 10] [runs, default 3]
# menu: idling in the main menu; level: standing still in level 1 (Enter in the menu);
# busy: a plain shell busy loop, the 100 % yardstick. Prints each run and the median in
# percent of one core. Needs build/graboglumps, Xvfb and xdotool.
set -euo pipefail
mode=${1:-menu}
seconds=${2:-10}
runs=${3:-3}
source "$(dirname "$0")/measure_lib.sh"

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }

results=()
for run in $(seq "$runs"); do
    if [ "$mode" = busy ]; then
        bash -c 'while :; do :; done' &
        E2E_GAME_PID=$!
        sleep 1
    else
        (cd "$folder" && exec "$game" >/dev/null 2>&1) &
        E2E_GAME_PID=$!
        sleep 3  # title picture and menu
        if [ "$mode" = level ]; then
            xdotool key Return
            sleep 3  # the level is shown, the player stands still
        fi
    fi
    t0=$(cpu_ticks "$E2E_GAME_PID")
    sleep "$seconds"
    t1=$(cpu_ticks "$E2E_GAME_PID")
    kill "$E2E_GAME_PID" 2>/dev/null || true
    wait "$E2E_GAME_PID" 2>/dev/null || true
    E2E_GAME_PID=""
    pct=$(awk -v d=$((t1 - t0)) -v hz="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / hz / s }')
    echo "run $run: $pct % of one core"
    results+=("$pct")
done
echo "$mode: median $(median "${results[@]}") % of one core over $runs runs of $seconds s"
