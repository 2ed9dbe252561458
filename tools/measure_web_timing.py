#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""How exactly the web build keeps its timing in headless Chromium, from its trace (?trace in
the address: the lines of platform/trace.h in the console, one for each timed action with how
late it was taken). The web twin of tools/measure_timing.sh, with the same two plays a run:

  - level 1 as shipped: the menu idles 5 s, Enter starts the level (a closing wipe), the
    player stands still: the menu's 0.1 s ticks, the 0.1 s animation, 0.3 s monster and
    0.7 s falling-check periods;
  - a level of its own, a column of 28 stones over the player: every falling check drops
    them one by one (28 fall steps of 0.04 s), the player is hit twice: two 3 s pauses, a
    wipe after the first, the 5 s game-over show and its wipe.

Prints per run and over all runs how late each kind of timed action was taken (median, 99th
percentile and largest, in ms), every wipe's length, the pictures of each show, and how long
the first key's handlers took (the first key of the page: it also lets the page play sound).
With --isolated the pages are served cross-origin isolated, as the service worker serves them
from the second visit on (a clock in microseconds and a timer in fractions of a millisecond);
without, as on a first visit.

    tools/measure_web_timing.py [--runs 3] [--standing 20] [--size 800x600] [--isolated]
                                [--web build-web]
"""
import argparse
import os
import shutil
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(HERE)
sys.path.insert(0, os.path.join(SOURCE, "tests", "web"))
import browser_test  # noqa: E402  (the browser, the server and the keys of the browser test)

# The time the page's own handlers spend on the first keydown: a listener before them (the
# first on the window in the capture phase) and one after them (the last, on the way back up).
FIRST_KEY_PROBE = """
window.addEventListener('keydown', function(e) {
    if (window.firstKeyStart === undefined) window.firstKeyStart = performance.now();
}, true);
window.addEventListener('keydown', function(e) {
    if (window.firstKeyMs === undefined) window.firstKeyMs = performance.now() - window.firstKeyStart;
}, false);
"""


def stones_level():
    """3 columns of 30 rows, column by column: walls; 28 stones, the player, a wall; bananas on
    top of walls (so the level is never complete)."""
    cells = ["10"] * 30 + ["20"] * 28 + ["0", "10", "31"] + ["10"] * 29
    return "2,29\r\n3,30\r\n0\r\n" + "".join(c + "\r\n" for c in cells)


def trace_lines(browser):
    """The trace lines in the console so far, split: [what, clock, late]."""
    browser.evaluate("0")  # the console's messages are taken while waiting for an answer
    lines = []
    for text in browser.console:
        for line in text.split("\n"):  # the page writes them in batches
            if line.startswith("graboglumps: trace "):
                lines.append(line.split()[2:5])
    return lines


def play(browser, url, stones, standing):
    """One play; returns its trace lines and the first key's handler time in ms."""
    browser.console.clear()
    browser.call("Page.navigate", url=url)
    browser_test.wait_js(browser, "window.Module && Module.firstPictureMs", "the first picture")
    if stones:
        browser.evaluate("Module.FS.writeFile('/Data/l01.dat', %r)" % stones_level())
        time.sleep(3)
    else:
        time.sleep(5)
    browser.key("keyDown", "Enter")
    browser.key("keyUp", "Enter")
    first_key = browser.evaluate("window.firstKeyMs")
    if stones:
        deadline = time.monotonic() + 60
        while sum(1 for t in trace_lines(browser) if t[0] == "wiped") < 3:
            if time.monotonic() > deadline:
                print("the game over did not come", file=sys.stderr)
                break
            time.sleep(0.5)
        # The periods run on from before the hits here: only the falls, the menu, the pauses,
        # the show and the wipes count.
        keep = ("fall", "menu", "hit", "picture", "wipe", "wiped")
        return [t for t in trace_lines(browser) if t[0] in keep], first_key
    time.sleep(standing)
    return trace_lines(browser), first_key


def stats(values):
    if not values:
        return "none"
    a = sorted(values)
    p99 = a[max(int(len(a) * 0.99 + 0.999999), 1) - 1]
    return "median %.3f, p99 %.3f, max %.3f ms (%d)" % (a[(len(a) + 1) // 2 - 1], p99, a[-1], len(a))


def report(trace):
    def late(kind):
        return [float(t[2]) * 1000 for t in trace if t[0] == kind]

    for kind in ("fall", "menu", "animation", "monsters", "gravity"):
        print("  %s: %s" % (kind, stats(late(kind))))
    print("  all periods (0.1 / 0.3 / 0.7 s): %s" %
          stats(late("menu") + late("animation") + late("monsters") + late("gravity")))
    wipes, start = [], None
    for t in trace:
        if t[0] == "wipe":
            start = float(t[1])
        elif t[0] == "wiped" and start is not None:
            wipes.append("%.4f" % (float(t[1]) - start))
    print("  wipes (s): %s" % " ".join(wipes))
    shows, n = [], 0
    for t in trace:
        if t[0] == "hit":
            n = 0
        elif t[0] == "picture":
            n += 1
        elif t[0] == "wipe" and n > 0:
            shows.append(str(n))
            n = 0
    print("  game-over pictures: %s" % " ".join(shows))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", default=os.path.join(SOURCE, "build-web"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--standing", type=float, default=20)
    parser.add_argument("--size", default="800x600")
    parser.add_argument("--isolated", action="store_true")
    args = parser.parse_args()
    width, height = (int(v) for v in args.size.split("x"))
    workdir = tempfile.mkdtemp(prefix="grabo_web_timing.")
    server = browser_test.start_server(args.web, isolated=args.isolated)
    url = "http://127.0.0.1:%d/index.html?trace" % server.server_address[1]
    browser = None
    try:
        browser = browser_test.Browser(workdir, width, height)
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=FIRST_KEY_PROBE)
        # Every page from the server, as it serves it: the service worker would serve the
        # pages of a first visit's kind cross-origin isolated from the second play on.
        browser.call("Network.enable")
        browser.call("Network.setBypassServiceWorker", bypass=True)
        everything, first_keys = [], []
        for run in range(1, args.runs + 1):
            load = os.getloadavg()[0]
            trace, first_key = play(browser, url, False, args.standing)
            stones_trace, stones_key = play(browser, url, True, args.standing)
            trace += stones_trace
            first_keys += [k for k in (first_key, stones_key) if k is not None]
            print("run %d (load %.2f to %.2f):" % (run, load, os.getloadavg()[0]))
            report(trace)
            everything += trace
        print("all %d runs (%dx%d, %s):" % (args.runs, width, height, "cross-origin isolated"
                                            if args.isolated else "as on a first visit"))
        report(everything)
        print("  the first key's handlers: %s ms" % ", ".join("%.1f" % k for k in first_keys))
    except browser_test.Failure as e:
        print("measure_web_timing: %s" % e, file=sys.stderr)
        return 1
    finally:
        if browser:
            browser.close()
        server.shutdown()
        server.server_close()
        shutil.rmtree(workdir, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
