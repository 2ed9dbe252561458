#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Processor use of the running game under Xvfb, from /proc/<pid>/stat (utime + stime, all
# threads, the sound mixer on SDL's dummy driver included).
#   tools/measure_cpu.sh [--wine] [mode] [seconds per run, default 10] [runs, default 3]
# Modes:
#   menu      idling in the main menu
#   password  the password prompt (the marker down twice, Enter)
#   level     standing still in level 1 (Enter in the menu)
#   pause     the 3 s pause after a lost life (Esc while standing): 2.5 s of it are measured,
#             whatever the seconds given
#   name      the name prompt after a game with 5 points, lost with two Esc (a level of
#             its own: an apple beside the start)
#   busy      a plain shell busy loop, the 100 % yardstick
# Prints each run and the median in percent of one core. Needs build/graboglumps, Xvfb and
# xdotool. MEASURE_SIZE=1920x1080 measures on a screen of that size (full screen, scaled).
# --wine: the Windows build (build-windows/graboglumps.exe, tools/build_windows.sh) under Wine
# in a throw-away prefix; the figure is the game's process and Wine's own processes of that
# prefix together (the Wine server does part of every wait and window call);
# MEASURE_WINE_GAME_ONLY=1 counts the game's own process alone.
set -euo pipefail
if [[ ${1:-} == --wine ]]; then
    shift
    here=$(cd "$(dirname "$0")" && pwd)
    exec "$here/wine_run.sh" "$here/../build-windows" env GRABO_MEASURE_WINE=1 "$here/measure_cpu.sh" "$@"
fi
mode=${1:-menu}
seconds=${2:-10}
runs=${3:-3}
source "$(dirname "$0")/measure_lib.sh"
[ "$mode" = name ] && measure_scoring_level
[ "$mode" = pause ] && seconds=2.5

ticks=$(getconf CLK_TCK)
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
runner=()
if [[ ${GRABO_MEASURE_WINE:-0} == 1 && $mode != busy ]]; then
    read -r -a runner <<<"$E2E_RUNNER"
    # Under Wine: the game and Wine's processes of its prefix (the Wine server, the desktop
    # and the services; found by their program and environment).
    cpu_ticks() {
        local total=0 p
        for p in /proc/[0-9]*; do
            [[ $(readlink "$p/exe" 2>/dev/null) == */wine* ]] || continue
            tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "WINEPREFIX=$WINEPREFIX" || continue
            if [[ ${MEASURE_WINE_GAME_ONLY:-0} == 1 ]]; then
                tr '\0' ' ' 2>/dev/null <"$p/cmdline" | grep -q 'graboglumps\.exe' || continue
            fi
            total=$((total + $(awk '{ print $14 + $15 }' "$p/stat" 2>/dev/null || echo 0)))
        done
        echo "$total"
    }
fi

results=()
for run in $(seq "$runs"); do
    if [ "$mode" = busy ]; then
        bash -c 'while :; do :; done' &
        E2E_GAME_PID=$!
        sleep 1
    else
        measure_start_game "${runner[@]}"
        sleep 3  # title picture and menu
        case $mode in
            password)
                xdotool key Down
                sleep 0.3
                xdotool key Down
                sleep 0.3
                xdotool key Return
                sleep 1
                ;;
            level | pause)
                xdotool key Return
                sleep 3  # the wipe, then the level is shown and the player stands still
                if [ "$mode" = pause ]; then
                    measure_tap Escape
                    sleep 0.15  # the pause began at the hit, at most 0.1 s after the key
                fi
                ;;
            name)
                xdotool key Return
                sleep 3
                measure_tap Right
                sleep 0.5
                measure_tap Escape
                sleep 6  # the pause and the wipe into level 1 again
                measure_tap Escape
                sleep 11  # the pause, the 5 s game-over show, the wipe
                ;;
        esac
    fi
    t0=$(cpu_ticks "$E2E_GAME_PID")
    sleep "$seconds"
    t1=$(cpu_ticks "$E2E_GAME_PID")
    measure_stop_game
    pct=$(awk -v d=$((t1 - t0)) -v hz="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / hz / s }')
    echo "run $run: $pct % of one core"
    results+=("$pct")
done
echo "$mode: median $(median "${results[@]}") % of one core over $runs runs of $seconds s"
