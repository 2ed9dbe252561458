#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# build/bench/host_bench on the real SDL host under a private Xvfb of the given size (full
# screen through openbox where it is not 800x600), sound on SDL's dummy driver.
#   tools/measure_host_bench.sh [WxH, default 800x600] [benchmark options...]
# For example the presenting costs at 1920 x 1080 and the timed steps:
#   tools/measure_host_bench.sh 1920x1080 --benchmark_filter=Present --benchmark_repetitions=5
#   tools/measure_host_bench.sh 800x600 --benchmark_filter=TimedStep --benchmark_repetitions=5
set -euo pipefail
MEASURE_SIZE=${1:-800x600}
shift || true
source "$(dirname "$0")/measure_lib.sh"
GRABO_BENCH_DISPLAY=1 "$E2E_BUILD/bench/host_bench" "$@"
