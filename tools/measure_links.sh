#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Measures levels as links: the length of each shipped level's link (with its title from
# levels/lNN.txt and the build's address), the time to make and read a link
# (build/bench/link_bench), and in headless Chromium from a local server the time from the
# start of loading editor.html with level 7's link, in a fresh profile with the cache off, to
# the first picture of its test play.
# Usage: tools/measure_links.sh [LOADS]      (default 10; needs build/ and build-web/)
set -euo pipefail
cd "$(dirname "$0")/.."
editor=build/graboglumps-editor
[[ -x $editor ]] || { echo "measure_links: build $editor first" >&2; exit 1; }

echo "| Level | Title | Characters |"
echo "|---|---|---|"
for n in $(seq -w 1 20); do
    title=$(sed -n '1s/^; *//p' "levels/l$n.txt")
    link=$("$editor" --link "Data/l$n.dat" "$title")
    echo "| ${n#0} | $title | ${#link} |"
done
address=${link%%#*}#
echo "of which the address $address: ${#address} characters"

if [[ -x build/bench/link_bench ]]; then
    build/bench/link_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
        2>/dev/null | grep -E "_median|Benchmark"
fi

tools/build_web.sh >/dev/null
exec /usr/bin/python3 tests/web/link_test.py --web build-web --editor "$editor" \
    --measure "${1:-10}"
