#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The level editor's web page in a real browser: headless Chromium through the DevTools
protocol, with the helpers of browser_test.py.

Loads editor.html from a local server, paints two apples with the mouse right of the
player's start of level 1 and a third on a page scaled to twice its size, saves with Ctrl+S into the browser's storage (IndexedDB), and then
loads the game page index.html, whose level 1 shows the three apples beside the player.

    tests/web/editor_test.py --web build-web --xwd-pixel build/tools/xwd_pixel

Every wait has a timeout; the server, the browser and its profile are cleaned up on every
exit (--keep keeps the screenshots).
"""
import argparse
import os
import shutil
import signal
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # the helpers' bytecode stays out of the source tree
import browser_test as bt  # noqa: E402


def mouse(browser, kind, x, y, buttons=0, button="none"):
    browser.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                 buttons=buttons, clickCount=1 if kind != "mouseMoved" else 0)
    time.sleep(0.1)


def click(browser, x, y):
    mouse(browser, "mouseMoved", x, y)
    mouse(browser, "mousePressed", x, y, 1, "left")
    mouse(browser, "mouseReleased", x, y, 0, "left")


def ctrl_key(browser, letter):
    for kind in ("keyDown", "keyUp"):
        browser.call("Input.dispatchKeyEvent", type=kind, key=letter, code="Key" + letter.upper(),
                     windowsVirtualKeyCode=ord(letter.upper()),
                     nativeVirtualKeyCode=ord(letter.upper()), modifiers=2)


def paint_on_scaled_page(browser, screen, apple):
    """The free pointer on a page that is scaled and placed with borders: 850 x 625 CSS pixels
    at device pixel ratio 2 are 1700 x 1250 screen pixels, the page at scale 2 with borders of
    50 and 25 of them, so page pixel (x, y) is at CSS pixel (25 + x, 12.5 + y). A click on
    page pixel (415, 250) paints the cell right of the two apples. Ends at 800 x 600."""
    screen.expect("no apple yet right of the two", not screen.check(400, 240, "bmp", apple))
    browser.size_window(800, 600)
    browser.call("Emulation.setDeviceMetricsOverride", width=850, height=625,
                 deviceScaleFactor=2, mobile=False)
    bt.wait_js(browser, "document.getElementById('canvas').width == 1700",
               "the canvas at 1700 x 1250 pixels")
    time.sleep(0.3)  # the layout, at the next sleep when only the ratio changed
    click(browser, 25 + 415, 12.5 + 250)
    mouse(browser, "mouseMoved", 700, 500)
    browser.call("Emulation.clearDeviceMetricsOverride")
    bt.wait_js(browser, "document.getElementById('canvas').width == 800", "back to 800 x 600")
    screen.wait("the apple painted on the scaled page",
                lambda: screen.check(400, 240, "bmp", apple))


def run_test(args, workdir):
    server = bt.start_server(args.web)
    base = "http://127.0.0.1:%d/" % server.server_address[1]
    browser = bt.Browser(workdir, 800, 600)
    try:
        screen = bt.Screen(browser, workdir, args.xwd_pixel, args.sprites)
        sprite = lambda name: os.path.join(args.sprites, name)  # noqa: E731
        first = bt.load_page(browser, base + "editor.html")
        bt.log("editor: first picture %.0f ms after the navigation started" % first)
        # The view puts the player's start at column 7, row 6 of its 40 x 40 cells.
        screen.wait("the player's start at (280, 240)",
                    lambda: screen.check(280, 240, "bmp", sprite("Man03.bmp")))
        screen.expect("the slot", screen.text_at(29, 71, "STUFE 01"))
        screen.expect("the apple in the palette", screen.check(760, 40, "bmp", sprite("apfel.bmp")))

        click(browser, 780, 60)
        mouse(browser, "mouseMoved", 340, 260)
        mouse(browser, "mousePressed", 340, 260, 1, "left")
        mouse(browser, "mouseMoved", 380, 260, 1)
        mouse(browser, "mouseReleased", 380, 260, 0, "left")
        mouse(browser, "mouseMoved", 700, 500)
        screen.wait("the painted apples",
                    lambda: screen.check(320, 240, "bmp", sprite("apfel.bmp")) or
                    screen.check(360, 240, "bmp", sprite("apfel.bmp")))
        paint_on_scaled_page(browser, screen, sprite("apfel.bmp"))
        screen.expect("unsaved", screen.text_at(33, 71, "NICHT GESPEICHERT"))
        bt.wait_js(browser, "Module.unsavedWork === true", "the page asks before it is left")

        ctrl_key(browser, "s")
        screen.wait_text(33, 71, "GESPEICHERT      ", "saved")
        bt.wait_js(browser, "Module.unsavedWork === false", "nothing left to ask about")
        # The game page plays the saved level after the load: the apples right of the player.
        time.sleep(0.5)  # IndexedDB's write, begun when the file was in place
        bt.load_page(browser, base + "index.html")
        screen.wait_text(36, 40, "SOUND EIN", "the game's menu")
        browser.hold("Enter")
        screen.wait_text(36, 2, "PUNKTE:       0", "level 1")
        screen.wait("the first painted apple in the game",
                    lambda: screen.check(400, 280, "bmp", sprite("apfel.bmp")))
        screen.expect("the second painted apple in the game",
                      screen.check(440, 280, "bmp", sprite("apfel.bmp")))
        screen.expect("the apple painted on the scaled page, in the game",
                      screen.check(480, 280, "bmp", sprite("apfel.bmp")))
        errors = [c for c in browser.console if c.startswith("exception")]
        if errors:
            raise bt.Failure("exceptions in the page: %s" % errors)
        bt.log("editor: ok")
    except Exception:
        bt.log("console of the page:\n  " + "\n  ".join(browser.console[-30:]))
        raise
    finally:
        browser.close()
        server.shutdown()
        server.server_close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", default=os.path.join(bt.SOURCE, "build-web"))
    parser.add_argument("--xwd-pixel", default=os.path.join(bt.SOURCE, "build", "tools", "xwd_pixel"))
    parser.add_argument("--sprites", default=os.path.join(bt.SOURCE, "Sprites"))
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if not os.path.exists(os.path.join(args.web, "editor.html")):
        bt.log("not built: %s/editor.html (tools/build_web.sh)" % args.web)
        return 1
    workdir = tempfile.mkdtemp(prefix="grabo_web_editor.")
    ok = False
    try:
        run_test(args, workdir)
        ok = True
    except bt.Failure as e:
        bt.log("FAIL: %s" % e)
    finally:
        if args.keep or not ok:
            bt.log("files kept in " + workdir)
            for f in os.listdir(workdir):
                if f.startswith("profile."):
                    shutil.rmtree(os.path.join(workdir, f), ignore_errors=True)
        else:
            shutil.rmtree(workdir, ignore_errors=True)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
