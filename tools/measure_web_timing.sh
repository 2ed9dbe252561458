#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# How exactly the web build keeps its timing in headless Chromium, from its trace (?trace in
# the address): the twin of tools/measure_timing.sh, see tools/measure_web_timing.py.
#   tools/measure_web_timing.sh [runs, default 3] [seconds standing, default 20]
# MEASURE_SIZE=1920x1080 for a window of that size (default 800x600: the page at scale 1).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build_web.sh >/dev/null
runs=${1:-3} standing=${2:-20}
measure() {
    /usr/bin/python3 tools/measure_web_timing.py --runs "$runs" --standing "$standing" \
        --size "${MEASURE_SIZE:-800x600}" "$@"
}
# As on a first visit, then cross-origin isolated (every later visit).
measure
measure --isolated
