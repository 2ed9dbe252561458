#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Start-up time and peak memory of the game under Xvfb.
#   tools/measure_startup.sh [runs, default 5]
# Start-up: from just before the program is started to the first picture presented (the
# game prints that moment with GRABO_TRACE=1). Peak memory: VmHWM (peak resident set) from
# /proc after the menu has been shown for 2 s. Prints each run and the medians.
set -euo pipefail
runs=${1:-5}
source "$(dirname "$0")/measure_lib.sh"
export GRABO_TRACE=1

starts=() peaks=()
for run in $(seq "$runs"); do
    t0=$(date +%s.%N)
    (cd "$folder" && exec "$game" >/dev/null 2>"$E2E_TMP/err") &
    E2E_GAME_PID=$!
    for _ in $(seq 100); do grep -q "first picture" "$E2E_TMP/err" 2>/dev/null && break; sleep 0.05; done
    sleep 2
    peak=$(awk '/VmHWM/ { print $2 / 1024 }' "/proc/$E2E_GAME_PID/status")
    kill "$E2E_GAME_PID" 2>/dev/null || true
    wait "$E2E_GAME_PID" 2>/dev/null || true
    E2E_GAME_PID=""
    t1=$(awk '/first picture/ { print $NF }' "$E2E_TMP/err")
    ms=$(awk -v a="$t0" -v b="$t1" 'BEGIN { printf "%.0f", (b - a) * 1000 }')
    echo "run $run: first picture after $ms ms, peak resident memory $peak MB"
    starts+=("$ms") peaks+=("$peak")
done
echo "start-up: median $(median "${starts[@]}") ms; peak memory: median $(median "${peaks[@]}") MB ($runs runs)"
