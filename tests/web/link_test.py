#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""A level's link in a real browser: headless Chromium through the DevTools protocol.

In a fresh profile, editor.html with the link's fragment (of a shipped level, made by the
desktop editor's --link) shows that level at once in test play, cell for cell, with its
title under the status line; Esc leaves test play into the editor, where the level is in no
slot and the browser has kept no file. "T" puts the same level's link on the clipboard,
Ctrl+S stores it into slot 3, and after a reload the game page's level 3 is that level: its
file, and its view when the game starts there with level 3's password. Last, a link of
another level on the clipboard opens with Ctrl+V.

    tests/web/link_test.py --web build-web --editor build/graboglumps-editor \\
        --xwd-pixel build/tools/xwd_pixel
    tests/web/link_test.py ... --measure 10     time from navigation to the first picture

The waits are generous timeouts; the time to the first picture is logged (and measured
with --measure), not asserted. Shares the server, browser and screenshot helpers of
browser_test.py.
"""
import argparse
import json
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # the helpers' bytecode stays out of the source tree
from browser_test import (Browser, Failure, Screen, log, start_server, wait_js)

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))

LEVEL, TITLE = 7, "Gesichter"        # the level played from its link
PASTED, PASTED_TITLE = 13, "Steinbruch"  # the level pasted at the end
SLOT, SLOT_PASSWORD = 3, "ru84"

SPRITES = {0: "Schwarz", 1: "Sand", 10: "mauer01", 11: "mauer02", 20: "Stein", 21: "Stein2",
           22: "Stein3", 23: "Stein4", 24: "Stein5", 25: "Stein6", 26: "Dynamit", 30: "apfel",
           31: "Bananen", 32: "ExtraL", 33: "SandGesicht"}


def read_level(path):
    """The start, the cells by (x, y) and the monsters' starts of a well-formed level file."""
    items = [int(v) for v in re.split(r"[,\s]+", open(path).read().strip())]
    px, py, w, h, m = items[:5]
    cells = {(x + 1, y + 1): items[5 + x * h + y] for x in range(w) for y in range(h)}
    monsters = {(items[5 + w * h + 2 * k], items[6 + w * h + 2 * k]) for k in range(m)}
    return (px, py), cells, monsters


def expect_view(screen, sprites, level, why):
    """Every cell of the 20 x 14 view around the player's start is the level's, but the
    player's own and the monsters'."""
    (px, py), cells, monsters = level
    for i in range(20):
        for j in range(14):
            x, y = px - 9 + i, py - 7 + j
            if (x, y) == (px, py) or (x, y) in monsters or (x, y) not in cells:
                continue
            bmp = os.path.join(sprites, SPRITES[cells[(x, y)]] + ".bmp")
            screen.expect("%s: cell (%d, %d)" % (why, x, y), screen.check(i * 40, j * 40, "bmp", bmp))


def link_of(editor, number, title):
    path = os.path.join(SOURCE, "Data", "l%02d.dat" % number)
    out = subprocess.run([editor, "--link", path, title], capture_output=True, text=True,
                         timeout=60, check=True).stdout.strip()
    return out[out.index("#"):]


def type_text(browser, text):
    """Letters and digits, typed one by one."""
    for c in text:
        code = "Digit" + c if c.isdigit() else "Key" + c.upper()
        for kind in ("keyDown", "keyUp"):
            params = {"type": kind, "key": c, "code": code, "windowsVirtualKeyCode": ord(c.upper())}
            if kind == "keyDown":
                params["text"] = params["unmodifiedText"] = c
            browser.call("Input.dispatchKeyEvent", **params)
        time.sleep(0.06)


def ctrl(browser, letter):
    for kind in ("keyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key=letter, code="Key" + letter.upper(),
                     windowsVirtualKeyCode=ord(letter.upper()), modifiers=2)


def saved_files(browser):
    """The files the browser keeps for the page (IndexedDB, below /saved)."""
    return browser.evaluate(
        "(function(){var out=[];function walk(d){Module.FS.readdir(d).forEach(function(n){"
        "if(n=='.'||n=='..')return;var p=d+'/'+n;"
        "if(Module.FS.isDir(Module.FS.stat(p).mode))walk(p);else out.push(p);});}"
        "try{walk('/saved');}catch(e){}return out.sort();})()")


def open_editor(browser, url):
    browser.call("Page.navigate", url=url)
    return wait_js(browser, "window.Module && Module.firstPictureMs", "the first picture")


def run_test(args, workdir):
    fragment = link_of(args.editor, LEVEL, TITLE)
    level = read_level(os.path.join(SOURCE, "Data", "l%02d.dat" % LEVEL))
    server = start_server(args.web)
    origin = "http://127.0.0.1:%d" % server.server_address[1]
    browser = Browser(workdir, 800, 600)
    try:
        screen = Screen(browser, workdir, args.xwd_pixel, args.sprites)
        # The clipboard is the page's while it has the focus, which a headless window has
        # only by emulation.
        browser.call("Emulation.setFocusEmulationEnabled", enabled=True)
        browser.call("Browser.grantPermissions", origin=origin,
                     permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])

        first = open_editor(browser, origin + "/editor.html" + fragment)
        log("level %d in test play %.0f ms after the navigation started" % (LEVEL, first))
        screen.wait_text(37, 2, "TITEL: " + TITLE, "the title under the status line")
        screen.expect("test play's status line", screen.text_at(36, 2, "PUNKTE:       0"))
        expect_view(screen, args.sprites, level, "test play")

        browser.hold("Escape")
        screen.wait_text(29, 71, "AUS EINEM LINK, OHNE DATEI", "the level in the editor")
        screen.expect("the title in the editor", screen.text_at(35, 71, "TITEL " + TITLE))
        if saved_files(browser):
            raise Failure("files kept before anything was stored: %s" % saved_files(browser))

        type_text(browser, "t")
        screen.wait_text(8, 4, "TITEL? ", "the title's prompt")
        browser.hold("Enter", 0.05)
        screen.wait_text(4, 4, "DER LINK DIESER STUFE IST IN DER ZWISCHENABLAGE", "the link's box")
        copied = wait_js(browser, "navigator.clipboard.readText()", "the link on the clipboard")
        if copied[copied.index("#"):] != fragment:
            raise Failure("the clipboard holds %s, want the fragment %s" % (copied, fragment))
        browser.hold("Escape", 0.05)  # the box goes

        ctrl(browser, "s")
        screen.wait_text(8, 4, "STUFE? ", "the slot's prompt")
        type_text(browser, "%d" % SLOT)
        browser.hold("Enter", 0.05)
        screen.wait_text(29, 71, "STUFE %02d" % SLOT, "stored into slot %d" % SLOT)
        kept = saved_files(browser)
        if "/saved/Data/l%02d.dat" % SLOT not in kept or any("High.dat" in f for f in kept):
            raise Failure("files kept after storing: %s" % kept)

        # The game page, loaded anew: its level 3 is the level of the link.
        browser.call("Page.navigate", url=origin + "/index.html")
        wait_js(browser, "window.Module && Module.firstPictureMs", "the game's first picture")
        screen.wait_text(36, 40, "SOUND EIN", "the game's menu")
        want = open(os.path.join(SOURCE, "Data", "l%02d.dat" % LEVEL), "rb").read().decode()
        got = browser.evaluate("Module.FS.readFile('/Data/l%02d.dat', {encoding: 'utf8'})" % SLOT)
        if got != want:
            raise Failure("the game's level %d file is not level %d's" % (SLOT, LEVEL))
        for _ in range(20):  # down to "PASSWORT EINGEBEN"
            screen.take()
            if not screen.check(300, 514, "bmp", os.path.join(args.sprites, "Vstein.bmp")):
                break
            browser.hold("ArrowDown", 0.05)
            time.sleep(0.15)
        browser.hold("Enter", 0.05)
        screen.wait_text(30, 30, "PASSWORT? ", "the password's prompt")
        type_text(browser, SLOT_PASSWORD)
        browser.hold("Enter", 0.05)
        screen.wait_text(27, 40, "SPIEL STARTEN STUFE: %d" % SLOT, "level %d chosen" % SLOT)
        browser.hold("Enter")
        screen.wait_text(36, 52, "STUFE:   %d" % SLOT, "the game at level %d" % SLOT)
        expect_view(screen, args.sprites, level, "the game's level %d" % SLOT)

        # Another level's link, pasted into the editor.
        open_editor(browser, origin + "/editor.html?1")
        screen.wait_text(29, 71, "STUFE 01", "the editor on slot 1")
        pasted = "Spiel mal: https://example.org/x/editor.html" + link_of(
            args.editor, PASTED, PASTED_TITLE)
        browser.evaluate("navigator.clipboard.writeText(%s)" % json.dumps(pasted))
        ctrl(browser, "v")
        screen.wait_text(35, 71, "TITEL " + PASTED_TITLE, "the pasted link's level")
        screen.expect("the pasted level", screen.text_at(29, 71, "AUS EINEM LINK, OHNE DATEI"))

        errors = [c for c in browser.console if c.startswith("exception")]
        if errors:
            raise Failure("exceptions in the page: %s" % errors)
        log("ok")
    except Exception:
        log("console of the page:\n  " + "\n  ".join(browser.console[-30:]))
        raise
    finally:
        browser.close()
        server.shutdown()
        server.server_close()


def run_measure(args, workdir):
    """Milliseconds from navigation to the first picture of test play, each load in a fresh
    profile with the cache off."""
    fragment = link_of(args.editor, LEVEL, TITLE)
    server = start_server(args.web)
    url = "http://127.0.0.1:%d/editor.html%s" % (server.server_address[1], fragment)
    times = []
    try:
        for _ in range(args.measure):
            browser = Browser(workdir, 800, 600)
            try:
                browser.call("Network.enable")
                browser.call("Network.setCacheDisabled", cacheDisabled=True)
                times.append(open_editor(browser, url))
            finally:
                browser.close()
                shutil.rmtree(browser.profile, ignore_errors=True)
        print("level %d's link to its first picture in test play: median %.0f ms, min %.0f, "
              "max %.0f (%d loads, fresh profiles)"
              % (LEVEL, statistics.median(times), min(times), max(times), len(times)))
    finally:
        server.shutdown()
        server.server_close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", default=os.path.join(SOURCE, "build-web"))
    parser.add_argument("--editor", default=os.path.join(SOURCE, "build", "graboglumps-editor"))
    parser.add_argument("--xwd-pixel", default=os.path.join(SOURCE, "build", "tools", "xwd_pixel"))
    parser.add_argument("--sprites", default=os.path.join(SOURCE, "Sprites"))
    parser.add_argument("--measure", type=int, default=0)
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if not os.path.exists(os.path.join(args.web, "editor.html")):
        log("not built: %s/editor.html (tools/build_web.sh)" % args.web)
        return 1
    workdir = tempfile.mkdtemp(prefix="grabo_web.")
    ok = False
    try:
        if args.measure:
            run_measure(args, workdir)
        else:
            run_test(args, workdir)
        ok = True
    except (Failure, subprocess.SubprocessError) as e:
        log("FAIL: %s" % e)
    finally:
        if args.keep or not ok:
            log("files kept in " + workdir)
            for f in os.listdir(workdir):
                if f.startswith("profile."):
                    shutil.rmtree(os.path.join(workdir, f), ignore_errors=True)
        else:
            shutil.rmtree(workdir, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
