#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Measures the web build in headless Chromium from a local server: the median time from the
# start of a page load (cache and service worker off) to the first menu picture, the main
# thread's busy share idling in the menu and standing in level 1 with how often the game's
# waits woke it (timer sleeps and zero-delay yields a second), and the size of the download.
# Usage: tools/measure_web.sh [LOADS]      (default 10)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/build_web.sh >/dev/null
exec /usr/bin/python3 tests/web/browser_test.py --web build-web --measure "${1:-10}"
