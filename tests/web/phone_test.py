#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The web build on a phone and with a gamepad, in headless Chromium.

  touch    A phone (Chromium's emulation: 844 x 390 and 390 x 844 CSS pixels at device pixel
           ratio 3, touch, mobile) held either way: the whole page shows, drawn into the
           canvas's device pixels by the desktop's scaler, with the Esc and sound buttons
           (at least 48 CSS pixels) beside it in landscape and below it in portrait, never
           over it; no zoom, no scrolling. Then touch alone plays: a tap on the menu's first
           entry starts level 1, flicks walk the first moves of level 1's recorded solution
           (solutions/l01.txt: right three times, down twice) and eat its first apple, the Esc
           button gives up a life twice, and the name entry takes a name from the on-screen
           keyboard's path (the hidden field focused, Input.insertText, the keyboard's Enter),
           the field losing the focus again once the line is read.
  gamepad  A scripted navigator.getGamepads (put in before the page loads) with one pad of
           the standard mapping: the stick moves the menu's marker, A starts a game, the d-pad
           and the stick walk to the first apple; a pad unplugged while its stick holds a
           direction leaves nothing held (the player stops).

The game's page is read at scale 1 from the page (Module.pageShot: the page as last
presented), and checked with the game's checker (build/tools/xwd_pixel) like the browser
test's screenshots; the device pixels of the canvas are checked against it through the
shared scaler.

    tests/web/phone_test.py --web build-web --xwd-pixel build/tools/xwd_pixel

Uses the browser, server and screenshot helpers of browser_test.py beside it.
"""
import argparse
import base64
import contextlib
import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # the helpers' bytecode stays out of the source tree
import browser_test as bt  # noqa: E402
from browser_test import Failure, log  # noqa: E402

LANDSCAPE = (844, 390)
PORTRAIT = (390, 844)
RATIO = 3
MIN_BUTTON = 48  # CSS pixels: a thumb's size


class PageScreen(bt.Screen):
    """The game's page at scale 1, as the page offers it (Module.pageShot), in place of a
    screenshot: the checks of browser_test.py's Screen work on it unchanged."""

    def take(self):
        shot = self.browser.evaluate("Module.pageShot && Module.pageShot()")
        if not shot:
            raise Failure("the page offers no picture of itself yet")
        rgba = base64.b64decode(shot["rgba"])
        rgb = bytearray(len(rgba) // 4 * 3)
        rgb[0::3] = rgba[0::4]
        rgb[1::3] = rgba[1::4]
        rgb[2::3] = rgba[2::4]
        self.count += 1
        self.shot = os.path.join(self.workdir, "page%03d.xwd" % self.count)
        bt.write_xwd(self.shot, shot["width"], shot["height"], bytes(rgb))
        self.rgb = bytes(rgb)
        self.width = shot["width"]
        return shot["width"], shot["height"]


def phone(browser, size):
    browser.call("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1],
                 deviceScaleFactor=RATIO, mobile=True)
    browser.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)


# --- touches -----------------------------------------------------------------------------------

def touch(browser, kind, x=None, y=None, id=0):
    points = [] if x is None else [{"x": x, "y": y, "id": id, "radiusX": 5, "radiusY": 5,
                                     "force": 1}]
    browser.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)


def tap(browser, x, y, pause=0.25):
    touch(browser, "touchStart", x, y)
    time.sleep(0.05)
    touch(browser, "touchEnd")
    time.sleep(pause)


def flick(browser, dx, dy, pause=0.25):
    """A short flick from the middle of the window: one step, as a short tap of a key is."""
    w, h = browser.evaluate("[innerWidth, innerHeight]")
    x, y = w / 2, h / 2
    touch(browser, "touchStart", x, y)
    for k in (1, 2, 3):
        touch(browser, "touchMove", x + dx * k / 3, y + dy * k / 3)
    touch(browser, "touchEnd")
    time.sleep(pause)


def button_rect(browser, name):
    return browser.evaluate(
        "(function(){var b=document.getElementById('touch-%s');if(!b)return null;"
        "var r=b.getBoundingClientRect();return [r.left,r.top,r.width,r.height,"
        "getComputedStyle(b).display!='none'&&getComputedStyle(b.parentNode).display!='none'];})()"
        % name)


def tap_button(browser, name):
    r = button_rect(browser, name)
    if not r or not r[4]:
        raise Failure("no %s button shown" % name)
    tap(browser, r[0] + r[2] / 2, r[1] + r[3] / 2)


# --- the layout --------------------------------------------------------------------------------

def check_layout(browser, workdir, xwd_pixel, page_screen, size, name):
    """The whole page inside the window at the device's pixels, as the desktop's scaler draws
    it, and the buttons outside it; nothing scrolls or zooms."""
    w, h = size
    bt.wait_js(browser, "innerWidth == %d && innerHeight == %d && devicePixelRatio == %d && "
               "document.getElementById('canvas').width == %d && "
               "document.getElementById('canvas').height == %d"
               % (w, h, RATIO, w * RATIO, h * RATIO), "%s: the canvas at the device's pixels" % name)
    layout = bt.wait_js(browser, "window.Module && Module.pageRect && Module.pageRect.length && "
                        "JSON.stringify(Module.pageRect)", "%s: the page's rectangle" % name)
    x, y, pw, ph = json.loads(layout)
    if not (x >= 0 and y >= 0 and x + pw <= w * RATIO and y + ph <= h * RATIO):
        raise Failure("%s: the page %s is not inside the window" % (name, [x, y, pw, ph]))
    if w > h and ph != h * RATIO:
        raise Failure("%s: in landscape the page fills the height: %s" % (name, [x, y, pw, ph]))
    if w < h and pw != w * RATIO:
        raise Failure("%s: in portrait the page fills the width: %s" % (name, [x, y, pw, ph]))
    page_css = [x / RATIO, y / RATIO, pw / RATIO, ph / RATIO]
    rects = {}
    for b in ("escape", "sound"):
        r = button_rect(browser, b)
        if not r or not r[4]:
            raise Failure("%s: the %s button is not shown" % (name, b))
        bx, by, bw, bh = r[:4]
        if bw < MIN_BUTTON or bh < MIN_BUTTON:
            raise Failure("%s: the %s button is %gx%g CSS pixels, want at least %d"
                          % (name, b, bw, bh, MIN_BUTTON))
        if bx < 0 or by < 0 or bx + bw > w or by + bh > h:
            raise Failure("%s: the %s button %s is not inside the window" % (name, b, r[:4]))
        if (bx < page_css[0] + page_css[2] and page_css[0] < bx + bw and
                by < page_css[1] + page_css[3] and page_css[1] < by + bh):
            raise Failure("%s: the %s button %s lies over the page %s" % (name, b, r[:4], page_css))
        rects[b] = r
    if w > h and not (rects["escape"][0] + rects["escape"][2] <= page_css[0] and
                      rects["sound"][0] >= page_css[0] + page_css[2]):
        raise Failure("%s: the buttons not in the side margins: %s" % (name, rects))
    if w < h and not all(r[1] >= page_css[1] + page_css[3] for r in rects.values()):
        raise Failure("%s: the buttons not below the page: %s" % (name, rects))
    # Nothing to scroll; no zoom (the viewport's tag); no selection, no long-press menu.
    facts = browser.evaluate(
        "(function(){var d=document.documentElement,s=getComputedStyle(document.body);"
        "return [d.scrollWidth<=innerWidth,d.scrollHeight<=innerHeight,scrollX,scrollY,"
        "visualViewport.scale,document.querySelector('meta[name=viewport]').content,"
        "s.touchAction,s.userSelect||s.webkitUserSelect,"
        "!document.dispatchEvent(new MouseEvent('contextmenu',{cancelable:true,bubbles:true}))];})()")
    if facts[:5] != [True, True, 0, 0, 1]:
        raise Failure("%s: the page scrolls or is zoomed [fits across, fits down, scroll x, y, "
                      "zoom]: %s" % (name, facts[:5]))
    if "user-scalable=no" not in facts[5] or "width=device-width" not in facts[5]:
        raise Failure("%s: the viewport's tag allows zooming: %s" % (name, facts[5]))
    if facts[6] != "none" or facts[7] != "none" or not facts[8]:
        raise Failure("%s: [touch-action, user-select, context menu prevented]: %s"
                      % (name, facts[6:]))
    # The canvas's device pixels: the page as the desktop scales it for the area it has,
    # black around (the buttons hidden for the screenshot).
    page_screen.take()
    page = page_screen.shot
    ax, ay, aw, ah = json.loads(browser.evaluate("JSON.stringify(Module.pageArea)"))
    browser.evaluate("document.getElementById('touch-keys').style.visibility='hidden';1")
    try:
        screen = bt.Screen(browser, workdir, xwd_pixel, None)
        screen.wait("%s: the page in the canvas as the desktop scales it" % name,
                    lambda: screen.check(ax, ay, aw, ah, "page", page))
        for bx, by, bw, bh in ((0, 0, w * RATIO, ay), (0, ay + ah, w * RATIO, h * RATIO - ay - ah),
                               (0, 0, ax, h * RATIO), (ax + aw, 0, w * RATIO - ax - aw, h * RATIO)):
            if bw > 0 and bh > 0:
                screen.expect("%s: black around the page's area" % name,
                              screen.check(bx, by, bw, bh, "000000"))
    finally:
        browser.evaluate("document.getElementById('touch-keys').style.visibility='';1")
    log("%s: page %s, buttons %s" % (name, [x, y, pw, ph],
                                      {b: [round(v) for v in r[:4]] for b, r in rects.items()}))


# --- the parts -----------------------------------------------------------------------------------

@contextlib.contextmanager
def page_session(workdir, name):
    """A browser for one part of the test: no exception in its page by the end, its console
    shown on a failure, closed in any case."""
    browser = bt.Browser(workdir, 800, 600)
    try:
        yield browser
        errors = [c for c in browser.console if c.startswith("exception")]
        if errors:
            raise Failure("exceptions in the page: %s" % errors)
        log("%s: ok" % name)
    except Exception:
        log("console of the page:\n  " + "\n  ".join(browser.console[-30:]))
        raise
    finally:
        browser.close()


def run_touch(args, workdir, url):
    with page_session(workdir, "touch") as browser:
        phone(browser, LANDSCAPE)
        page = PageScreen(browser, workdir, args.xwd_pixel, args.sprites)
        bt.load_page(browser, url)
        bt.expect_menu(page, "the menu on a phone")
        if not browser.evaluate("matchMedia('(pointer: coarse)').matches"):
            log("(the emulation gives no coarse pointer: the buttons come with the first touch)")
        check_layout(browser, workdir, args.xwd_pixel, page, LANDSCAPE, "landscape")
        phone(browser, PORTRAIT)
        check_layout(browser, workdir, args.xwd_pixel, page, PORTRAIT, "portrait")
        phone(browser, LANDSCAPE)
        check_layout(browser, workdir, args.xwd_pixel, page, LANDSCAPE, "landscape again")

        # A tap on the first entry: the button alone, the marker stays where it is.
        x, y, pw, ph = [v / RATIO for v in json.loads(browser.evaluate("JSON.stringify(Module.pageRect)"))]
        tap(browser, x + pw * 400 / 800, y + ph * 420 / 600)
        page.wait_text(36, 2, "PUNKTE:       0", "level 1 started by a tap")
        page.expect("lives", page.text_at(36, 30, "LEBEN:  2"))
        page.expect("level", page.text_at(36, 52, "STUFE:   1"))
        # Level 1's recorded solution begins right, right, right, down, down: the first apple.
        for dx, dy in ((1, 0), (1, 0), (1, 0), (0, 1), (0, 1)):
            flick(browser, dx * 60, dy * 60)
        page.wait_text(36, 2, "PUNKTE:       5", "5 points for the first apple, by touch")

        bt.wait_js(browser, "Module.audio && Module.audio.context && "
                   "Module.audio.context.state == 'running'", "sound started by a touch")
        tap_button(browser, "escape")
        page.wait_text(36, 30, "LEBEN:  1", "one life left after the Esc button")
        # Held upright to type the name.
        phone(browser, PORTRAIT)
        check_layout(browser, workdir, args.xwd_pixel, page, PORTRAIT, "portrait in the game")
        tap_button(browser, "escape")
        page.wait_text(20, 35, "Namen bitte eingeben? ", "the name entry", timeout=30)
        field = "document.activeElement === document.getElementById('typing')"
        bt.wait_js(browser, field, "the hidden field focused (the phone's keyboard open)")
        # The keyboard closed by the player: a tap on the page opens it again.
        browser.evaluate("document.getElementById('typing').blur(); 1")
        tap(browser, PORTRAIT[0] / 2, PORTRAIT[1] / 2)
        bt.wait_js(browser, field, "the hidden field focused again by a tap")
        browser.call("Input.insertText", text="Tip")
        browser.call("Input.insertText", text="per")
        page.wait_text(20, 35, "Namen bitte eingeben? Tipper", "the name from the on-screen keyboard")
        # The on-screen keyboard's Enter names no key of a keyboard.
        for kind in ("keyDown", "keyUp"):
            browser.call("Input.dispatchKeyEvent", type=kind, key="Enter", code="",
                         windowsVirtualKeyCode=13, nativeVirtualKeyCode=13)
        page.wait_text(14, 37, "Tipper            ", "the name in the menu's list")
        page.expect("the points in the list", page.text_at(14, 55, "     5"))
        bt.wait_js(browser, "!(%s)" % field, "the hidden field without the focus after the line")


# A pad of the standard mapping whose state the test sets; getGamepads lists it while it is
# plugged in.
SCRIPTED_PAD = """
(function() {
    var pad = {id: 'scripted pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
               axes: [0, 0, 0, 0], buttons: []};
    for (var i = 0; i < 17; i++) pad.buttons.push({pressed: false, touched: false, value: 0});
    var plugged = true;
    navigator.getGamepads = function() { return [plugged ? pad : null, null, null, null]; };
    window.scriptedPad = {
        button: function(i, down) {
            pad.buttons[i] = {pressed: down, touched: down, value: down ? 1 : 0};
            pad.timestamp = performance.now();
        },
        axis: function(i, v) { pad.axes[i] = v; pad.timestamp = performance.now(); },
        plug: function(on) { plugged = on; }
    };
})();
"""


def run_gamepad(args, workdir, url):
    with page_session(workdir, "gamepad") as browser:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=SCRIPTED_PAD)
        screen = PageScreen(browser, workdir, args.xwd_pixel, args.sprites)
        bt.load_page(browser, url)
        bt.expect_menu(screen, "the menu")

        def pad(call, pause=0.25):
            browser.evaluate("scriptedPad.%s; 1" % call)
            time.sleep(pause)

        marker = os.path.join(args.sprites, "Vstein.bmp")
        pad("axis(1, 0.9)", 0.05)
        pad("axis(1, 0)")
        screen.wait("the marker at entry 2 by the stick", lambda: screen.check(300, 466, "bmp", marker))
        pad("button(12, true)", 0.05)
        pad("button(12, false)")
        screen.wait("the marker at entry 1 by the d-pad", lambda: screen.check(300, 418, "bmp", marker))
        pad("button(0, true)", 0.05)
        pad("button(0, false)")
        screen.wait_text(36, 2, "PUNKTE:       0", "level 1 started by A")
        for press, release in (("button(15, true)", "button(15, false)"),) * 3 + \
                (("axis(1, 1)", "axis(1, 0)"),) * 2:
            pad(press, 0.05)
            pad(release)
        screen.wait_text(36, 2, "PUNKTE:       5", "5 points for the first apple, by the pad")

        # Along the row to the right there is room for seven steps: the stick holds right, and
        # the pad is unplugged after the first one or two. The player stops at once (a key
        # left held would walk him on to the wall within half a second).
        screen.take()
        before = screen.rgb
        pad("axis(0, 1)", 0.15)
        pad("plug(false)", 0.2)
        screen.take()
        stopped = screen.rgb
        if playfield(stopped) == playfield(before):
            raise Failure("the stick held right did not move the player (screenshot %s)" % screen.shot)
        time.sleep(1.0)
        screen.take()
        if playfield(screen.rgb) != playfield(stopped):
            raise Failure("the player walked on after the pad was unplugged (screenshot %s)"
                          % screen.shot)


def playfield(rgb, width=800):
    """The playfield's pixels (the 560 rows above the status line) without the player's cell,
    where his figure is animated."""
    rows = []
    for y in range(560):
        row = rgb[y * width * 3:(y + 1) * width * 3]
        if 280 <= y < 320:
            row = row[:360 * 3] + row[400 * 3:]
        rows.append(row)
    return b"".join(rows)


def run_test(args, workdir):
    server = bt.start_server(args.web)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    try:
        if args.part in ("all", "touch"):
            run_touch(args, workdir, url)
        if args.part in ("all", "gamepad"):
            run_gamepad(args, workdir, url)
    finally:
        server.shutdown()
        server.server_close()


def main():
    parser = argparse.ArgumentParser()
    bt.common_arguments(parser)
    parser.add_argument("--part", choices=("all", "touch", "gamepad"), default="all")
    return bt.run_in_workdir(parser.parse_args(), "grabo_web_phone.", run_test)


if __name__ == "__main__":
    sys.exit(main())
