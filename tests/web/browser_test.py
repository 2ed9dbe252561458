#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The web build in a real browser: headless Chromium driven through the DevTools protocol.

Serves the web folder on 127.0.0.1 (a free port), loads the page in an 800 x 600 window and
plays: the menu at scale 1, Enter starts level 1, a step right eats an apple, Esc twice leads
through the game-over show to the name entry, the typed name stands in the list, and the
list still holds it after a reload and after the end of the program (Esc in the menu, then
a key starts the game anew). Then text from input methods at the password prompt, the page
scaled at other sizes and device pixel ratios as the desktop scales it, and the clicks that
take the pointer or switch full screen, which the game does not see; last, the timing trace
in the console with ?trace in the address. Pixels are read from
screenshots of the window with the game's own checker (build/tools/xwd_pixel).

    tests/web/browser_test.py --web build-web --xwd-pixel build/tools/xwd_pixel
    tests/web/browser_test.py --web build-web --measure 10     start-up time, idle busy share
                                                                and wakes, download size

Needs Debian's chromium and python3-websocket. Every wait has a timeout; the server, the
browser and its profile are cleaned up on every exit (--keep keeps the screenshots).
"""
import argparse
import base64
import functools
import http.server
import json
import os
import re
import shutil
import signal
import socketserver
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request
import zlib

import websocket

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
TIMEOUT = 15.0

# Level 1 of the test, written over the packed one before a game starts: the player at (1, 1)
# on a floor of wall, an apple to his right, then a wall with bananas behind it: steps right
# score 5 points once, and the level is never complete. Cells column by column.
TEST_LEVEL_1 = "1,1\r\n4,2\r\n0\r\n0,10\r\n30,10\r\n10,10\r\n31,10\r\n"


class Failure(Exception):
    pass


def log(text):
    print("web: " + text, file=sys.stderr, flush=True)


# --- the web server ------------------------------------------------------------------------

class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".data": "application/octet-stream"})

    def log_message(self, *args):
        pass


class IsolatingHandler(QuietHandler):
    """Serves pages cross-origin isolated, as the service worker does from the second visit."""

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        super().end_headers()


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True


def start_server(folder, isolated=False):
    handler = functools.partial(IsolatingHandler if isolated else QuietHandler, directory=folder)
    server = Server(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# --- the browser -----------------------------------------------------------------------------

class Browser:
    def __init__(self, workdir, width, height):
        self.profile = tempfile.mkdtemp(prefix="profile.", dir=workdir)
        self.log_path = os.path.join(workdir, "chromium.log")
        args = ["chromium", "--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                "--no-default-browser-check", "--disable-background-networking",
                "--disable-component-update", "--disable-sync", "--disable-quic",
                "--disable-extensions", "--mute-audio", "--hide-scrollbars=false",
                "--remote-debugging-port=0", "--remote-allow-origins=*",
                "--user-data-dir=" + self.profile,
                "--window-size=%d,%d" % (width, height), "about:blank"]
        with open(self.log_path, "wb") as out:
            self.process = subprocess.Popen(args, stdout=out, stderr=subprocess.STDOUT,
                                            stdin=subprocess.DEVNULL, start_new_session=True)
        try:
            self.connect(width, height)
        except BaseException:
            self.kill()
            raise

    def connect(self, width, height):
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + TIMEOUT
        while not (os.path.exists(port_file) and open(port_file).read().count("\n") >= 1):
            if self.process.poll() is not None or time.monotonic() > deadline:
                raise Failure("chromium did not start:\n" + self.log_tail())
            time.sleep(0.05)
        self.port = int(open(port_file).read().split("\n")[0])
        page = next(t for t in json.loads(self.devtools("list")) if t.get("type") == "page")
        self.target_id = page["id"]
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=TIMEOUT,
                                              suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.responses = []  # (HTTP status, address) of every response, with Network.enable
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.size_window(width, height)

    def devtools(self, path, method="GET"):
        """A request to the browser's DevTools HTTP endpoint (/json/...): its answer's bytes."""
        request = urllib.request.Request("http://127.0.0.1:%d/json/%s" % (self.port, path),
                                         method=method)
        with urllib.request.urlopen(request, timeout=TIMEOUT) as r:
            return r.read()

    def size_window(self, width, height):
        """Makes the window's content area width x height (a headless window's size counts
        a frame around it)."""
        window = self.call("Browser.getWindowForTarget")["windowId"]
        for _ in range(3):
            inner = self.evaluate("[innerWidth, innerHeight]")
            if inner == [width, height]:
                return
            bounds = self.call("Browser.getWindowBounds", windowId=window)["bounds"]
            self.call("Browser.setWindowBounds", windowId=window,
                      bounds={"width": bounds["width"] + width - inner[0],
                              "height": bounds["height"] + height - inner[1]})
            time.sleep(0.2)
        raise Failure("the window's content area stays %s, want %dx%d" % (inner, width, height))

    def log_tail(self):
        try:
            with open(self.log_path, errors="replace") as f:
                return "".join(f.readlines()[-20:])
        except OSError:
            return ""

    def call(self, method, **params):
        self.next_id += 1
        my_id = self.next_id
        self.ws.send(json.dumps({"id": my_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == my_id:
                if "error" in message:
                    raise Failure("%s: %s" % (method, message["error"]))
                return message.get("result", {})
            self.event(message)

    def event(self, message):
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"])
            self.console.append(text)
        elif method == "Network.responseReceived":
            response = message["params"]["response"]
            self.responses.append((response["status"], response["url"]))
        elif method == "Runtime.exceptionThrown":
            self.console.append("exception: " + json.dumps(message["params"]["exceptionDetails"])[:500])

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure("%s: %s" % (expression, result["exceptionDetails"].get("text")))
        return result["result"].get("value")

    def key(self, kind, name, alt=False):
        key, code, vk, text = key_info(name)
        params = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": vk,
                  "nativeVirtualKeyCode": vk, "modifiers": 1 if alt else 0}
        if kind == "keyDown" and text:
            params["text"] = text
            params["unmodifiedText"] = text
        self.call("Input.dispatchKeyEvent", **params)

    def hold(self, name, seconds=0.3):
        self.key("keyDown", name)
        time.sleep(seconds)
        self.key("keyUp", name)

    def type(self, text):
        for c in text:
            self.key("keyDown", c)
            self.key("keyUp", c)
            time.sleep(0.06)

    def screenshot_rgb(self):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        return decode_png(base64.b64decode(data))

    def close(self):
        try:
            self.call("Browser.close")
        except Exception:
            pass
        try:
            self.ws.close()
        except Exception:
            pass
        try:
            self.process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            self.kill()

    def kill(self):
        """Ends Chromium and every process it started."""
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()


def key_info(name):
    """KeyboardEvent.key, .code, the Windows key code and the typed text of a key."""
    named = {"Enter": ("Enter", "Enter", 13, "\r"), "Escape": ("Escape", "Escape", 27, ""),
             "Alt": ("Alt", "AltLeft", 18, ""),
             "ArrowRight": ("ArrowRight", "ArrowRight", 39, ""),
             "ArrowDown": ("ArrowDown", "ArrowDown", 40, "")}
    if name in named:
        return named[name]
    if len(name) == 1 and name.isalpha():
        return (name, "Key" + name.upper(), ord(name.upper()), name)
    raise ValueError(name)


# --- pictures --------------------------------------------------------------------------------

def decode_png(png):
    """Width, height and RGB bytes of an 8-bit RGB or RGBA PNG (as Chromium writes them)."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise Failure("the screenshot is no PNG")
    pos, idat = 8, []
    while pos < len(png):
        length, kind = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise Failure("unexpected PNG format %d/%d/%d" % (depth, colour, interlace))
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    channels = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    prev = bytearray(stride)
    rgb = bytearray()
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        row = bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 255
        elif kind == 2:
            row = bytearray((a + b) & 255 for a, b in zip(row, prev))
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b = prev[i]
                c = prev[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = row
        if channels == 4:
            del row[3::4]
        rgb += row
    return width, height, bytes(rgb)


def write_xwd(path, width, height, rgb):
    """An XWD file (version 7, ZPixmap, 32 bits per pixel), the screenshot format the game's
    pixel checker reads."""
    name = b"web\0"
    header_size = 100 + len(name)
    fields = [header_size, 7, 2, 24, width, height, 0, 1, 32, 1, 32, 32, width * 4, 4,
              0xFF0000, 0xFF00, 0xFF, 8, 256, 0, width, height, 0, 0, 0]
    pixels = bytearray(width * height * 4)
    pixels[1::4] = rgb[0::3]
    pixels[2::4] = rgb[1::3]
    pixels[3::4] = rgb[2::3]
    with open(path, "wb") as f:
        f.write(struct.pack(">25I", *fields) + name + bytes(pixels))


class Screen:
    """Screenshots of the window and the checks on the latest one."""

    def __init__(self, browser, workdir, xwd_pixel, sprites):
        self.browser = browser
        self.workdir = workdir
        self.xwd_pixel = xwd_pixel
        self.sprites = sprites
        self.count = 0
        self.shot = None

    def take(self):
        width, height, rgb = self.browser.screenshot_rgb()
        self.count += 1
        self.shot = os.path.join(self.workdir, "shot%03d.xwd" % self.count)
        write_xwd(self.shot, width, height, rgb)
        return width, height

    def check(self, *args):
        """None when the checker agrees, else what it says (bytes go as they are: code page
        437 text)."""
        r = subprocess.run([self.xwd_pixel, self.shot] +
                           [a if isinstance(a, bytes) else str(a) for a in args],
                           capture_output=True, text=True)
        return None if r.returncode == 0 else (r.stdout + r.stderr).strip()

    def text_at(self, row, column, text):
        return self.check((column - 1) * 8, (row - 1) * 16, "text", text)

    def expect(self, why, problem):
        if problem:
            raise Failure("%s: %s (screenshot %s)" % (why, problem, self.shot))

    def wait(self, why, check, timeout=TIMEOUT):
        deadline = time.monotonic() + timeout
        while True:
            self.take()
            problem = check()
            if not problem:
                return
            if time.monotonic() > deadline:
                raise Failure("%s: not seen within %gs: %s (screenshot %s)" %
                              (why, timeout, problem, self.shot))
            time.sleep(0.2)

    def wait_text(self, row, column, text, why=None, timeout=TIMEOUT):
        self.wait(why or "text '%s' at row %d, column %d" % (text, row, column),
                  lambda: self.text_at(row, column, text), timeout)


# --- the test ----------------------------------------------------------------------------------

def wait_js(browser, expression, why, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = browser.evaluate(expression)
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("%s: not within %gs" % (why, timeout))
        time.sleep(0.1)


def expect_menu(screen, why):
    """The menu as the desktop shows it, pixel for pixel at scale 1."""
    screen.wait_text(36, 40, "SOUND EIN", why)
    screen.wait(why + ": the marker at entry 1",
                lambda: screen.check(300, 418, "bmp", os.path.join(screen.sprites, "Vstein.bmp")))
    screen.expect("the menu's first entry", screen.text_at(27, 40, "SPIEL STARTEN STUFE: 1"))
    screen.expect("the menu's last entry", screen.text_at(30, 40, "SPIEL BEENDEN"))
    screen.expect("the list's title", screen.text_at(12, 43, "BESTENLISTE"))
    screen.expect("the picture under the title",
                  screen.check(335, 110, "bmp", os.path.join(screen.sprites, "ZK.bmp")))
    screen.expect("the frame's outer top edge", screen.check(260, 160, 251, 1, "00006E"))
    screen.expect("left of the frame", screen.check(0, 160, 250, 240, "000000"))
    screen.expect("below the last text row", screen.check(0, 592, 800, 8, "000000"))


def load_page(browser, url):
    browser.call("Page.navigate", url=url)
    return wait_js(browser, "window.Module && Module.firstPictureMs", "the first picture")


def tap(browser, name, pause=0.3):
    browser.key("keyDown", name)
    browser.key("keyUp", name)
    time.sleep(pause)


def check_text_from_input_methods(browser, screen):
    """Text that comes as text rather than as key presses (input methods, accent pickers,
    phones' keyboards; here Input.insertText) reaches the line the game reads, in code page
    437 as typed keys do; text still being composed counts only once it is committed. Starts
    and ends in the menu."""
    tap(browser, "ArrowDown")
    tap(browser, "ArrowDown")
    screen.wait("the marker at entry 3",
                lambda: screen.check(300, 514, "bmp", os.path.join(screen.sprites, "Vstein.bmp")))
    tap(browser, "Enter", 0)
    screen.wait_text(30, 30, "PASSWORT? ", "the password prompt")
    # While composed, "e" is not typed: the insertion mark (a white cell) stays at column 40.
    browser.call("Input.imeSetComposition", text="e", selectionStart=1, selectionEnd=1)
    time.sleep(0.3)
    screen.take()
    screen.expect("the mark while an input method composes", screen.check(312, 464, 8, 16, "FFFFFF"))
    screen.expect("nothing typed while an input method composes", screen.text_at(30, 41, " "))
    browser.call("Input.insertText", text="\u00e9")
    # A character that code page 437 lacks (the euro sign) is dropped, as from the keyboard.
    browser.call("Input.insertText", text="\u00c4\u20ac\u00df")
    screen.wait_text(30, 30, b"PASSWORT? \x82\x8e\xe1", "the committed text in code page 437")
    tap(browser, "Escape")
    screen.wait_text(30, 41, "  ", "the line cleared by Esc")
    tap(browser, "Enter", 0)
    expect_menu(screen, "the menu after the password prompt")


def check_scaling(browser, screen):
    """The page shown as the desktop shows it at any size: the canvas has the screen's own
    pixels (its CSS size times the device pixel ratio) and they are the page as the desktop
    hosts' scaler makes it (a whole multiple, or sharp-bilinear, blending below scale 1). The
    browser once scaled an 800 x 600 canvas itself, dropping rows out of letters. Starts and
    ends in the menu in an 800 x 600 window."""
    screen.take()
    page = screen.shot  # the menu at scale 1: the page itself
    screens = [("800 x 570", 800, 570, 1, False), ("1920 x 1080", 1920, 1080, 1, False),
               ("1700 x 1250 (scale 2)", 1700, 1250, 1, False),
               ("640 x 480 (scale 0.8)", 640, 480, 1, False),
               ("1536 x 864 at ratio 1.25", 1536, 864, 1.25, False),
               ("a phone, 390 x 844 at ratio 3", 390, 844, 3, True)]
    for name, width, height, ratio, mobile in screens:
        browser.call("Emulation.clearDeviceMetricsOverride")
        if ratio == 1:
            browser.size_window(width, height)
        else:
            browser.size_window(800, 600)
            browser.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                         deviceScaleFactor=ratio, mobile=mobile)
        want = [0, 0, width, height, round(width * ratio), round(height * ratio)]
        wait_js(browser, "(function(){var c=document.getElementById('canvas'),"
                "r=c.getBoundingClientRect();return JSON.stringify([r.left,r.top,r.width,r.height,"
                "c.width,c.height])==%s;})()" % json.dumps(json.dumps(want, separators=(",", ":"))),
                "%s: the canvas [x, y, w, h, pixels w, h] %s" % (name, want))
        screen.wait("%s: the page as the desktop scales it" % name,
                    lambda: screen.check("scaled", page))
    browser.call("Emulation.clearDeviceMetricsOverride")
    browser.size_window(800, 600)
    wait_js(browser, "document.getElementById('canvas').width == 800", "back to 800 x 600")
    screen.wait("the page at scale 1 again", lambda: screen.check("scaled", page))


def expect_menu_stays(screen, why):
    """No game starts: half a second and two seconds on (a start wipes the page within the
    first, the wipe takes 1.5 s) the menu still stands."""
    for delay in (0.5, 1.5):
        time.sleep(delay)
        screen.take()
        for row, text in ((27, "SPIEL STARTEN STUFE: 1"), (30, "SPIEL BEENDEN"), (36, "SOUND EIN")):
            screen.expect(why, screen.text_at(row, 40, text))


def check_clicks(browser, screen):
    """The clicks that take the pointer (the pointer lock), and the double click that switches
    full screen, are the browser's: the game does not see them (in the menu they started a
    game, or could pick "SPIEL BEENDEN"). With the pointer taken, a click is the game's.
    Starts in the menu; ends in level 1."""
    def click(count):
        for kind in ("mousePressed", "mouseReleased"):
            browser.call("Input.dispatchMouseEvent", type=kind, x=400, y=300, button="left",
                         clickCount=count)

    locked = "document.pointerLockElement === document.getElementById('canvas')"
    browser.evaluate("document.exitPointerLock(); 1")
    wait_js(browser, "!document.pointerLockElement", "the pointer free")
    # Full screen on Alt+Enter, back on a double click; neither starts a game.
    browser.key("keyDown", "Alt")
    browser.key("keyDown", "Enter", alt=True)
    browser.key("keyUp", "Enter", alt=True)
    browser.key("keyUp", "Alt")
    wait_js(browser, "!!document.fullscreenElement", "full screen after Alt+Enter")
    click(1)
    click(2)
    wait_js(browser, "!document.fullscreenElement", "back from full screen after a double click")
    expect_menu_stays(screen, "the menu after the double click")
    # A single click that takes the pointer (leaving full screen may have let it go again).
    browser.evaluate("document.exitPointerLock(); 1")
    wait_js(browser, "!document.pointerLockElement", "the pointer free again")
    time.sleep(1.2)  # browsers refuse the lock for a moment after it was let go
    click(1)
    wait_js(browser, locked, "the pointer taken by a click")
    expect_menu_stays(screen, "the menu after the click that took the pointer")
    # The pointer taken: a click picks "SPIEL STARTEN".
    click(1)
    screen.wait_text(36, 2, "PUNKTE:       0", "a game started by a click")


def trace_lines(browser):
    browser.evaluate("0")  # the console's messages are taken while waiting for an answer
    return [line for text in browser.console for line in text.split("\n")
            if line.startswith("graboglumps: trace ")]


def check_trace(browser, url):
    """The timing trace (tools/measure_web_timing.sh reads it): none without ?trace in the
    address, the menu's ticks with how late each was taken with it."""
    if trace_lines(browser):
        raise Failure("trace lines without ?trace: %s" % trace_lines(browser)[:3])
    load_page(browser, url + "?trace")
    deadline = time.monotonic() + TIMEOUT
    while not [t for t in trace_lines(browser) if t.split()[2:3] == ["menu"]]:
        if time.monotonic() > deadline:
            raise Failure("no menu ticks in the trace with ?trace: %s" % browser.console[-5:])
        time.sleep(0.2)
    line = [t for t in trace_lines(browser) if t.split()[2:3] == ["menu"]][0].split()
    if len(line) != 5 or not all(re.fullmatch(r"-?[0-9]+\.[0-9]+", v) for v in line[3:]):
        raise Failure("a menu tick's trace line: %s" % " ".join(line))


def run_test(args, workdir):
    server = start_server(args.web)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    browser = Browser(workdir, 800, 600)
    try:
        screen = Screen(browser, workdir, args.xwd_pixel, args.sprites)
        browser.call("Network.enable")
        first = load_page(browser, url)
        log("first picture %.0f ms after the navigation started" % first)
        # Everything the page asks for is there, its icon too.
        missing = [r for r in browser.responses if r[0] >= 400]
        if missing:
            raise Failure("loading the page: %s" % missing)

        # One canvas of 800 x 600 pixels filling the 800 x 600 window, no scroll bars.
        layout = browser.evaluate(
            "(function(){var c=document.getElementById('canvas'),r=c.getBoundingClientRect();"
            "return [innerWidth,innerHeight,devicePixelRatio,r.left,r.top,r.width,r.height,"
            "c.width,c.height,document.documentElement.scrollWidth,"
            "document.documentElement.scrollHeight,"
            "document.getElementsByTagName('canvas').length];})()")
        if layout != [800, 600, 1, 0, 0, 800, 600, 800, 600, 800, 600, 1]:
            raise Failure("page layout [inner w, h, ratio, canvas x, y, w, h, pixels w, h, "
                          "scroll w, h, canvases]: %s" % layout)
        width, height = screen.take()
        if (width, height) != (800, 600):
            raise Failure("screenshot of %dx%d, want 800x600" % (width, height))
        expect_menu(screen, "the menu")
        for row in range(14, 24):
            screen.expect("empty list, row %d" % row, screen.text_at(row, 55, "     0"))

        browser.evaluate("Module.FS.writeFile('/Data/l01.dat', %s)" % json.dumps(TEST_LEVEL_1))
        browser.hold("Enter")
        screen.wait_text(36, 2, "PUNKTE:       0", "the status line of level 1")
        screen.expect("lives", screen.text_at(36, 30, "LEBEN:  2"))
        screen.expect("level", screen.text_at(36, 52, "STUFE:   1"))
        browser.hold("ArrowRight")
        screen.wait_text(36, 2, "PUNKTE:       5", "5 points for the apple")
        # The first key started Web Audio and had the seven sounds decoded.
        wait_js(browser, "window.Module && Module.audio && Module.audio.context.state == 'running'"
                " && Promise.all(Object.values(Module.audio.buffers)).then(function(b) {"
                " return b.length == 7 && b.every(function(x) { return x.duration > 0.13; }); })",
                "Web Audio running with the seven sounds decoded")

        browser.hold("Escape")
        screen.wait_text(36, 30, "LEBEN:  1", "one life left after Esc")
        browser.hold("Escape")
        # The 3 s pause, the 5 s game-over show and the wipe come first.
        screen.wait_text(20, 35, "Namen bitte eingeben? ", "the name entry", timeout=30)
        # Typed keys, then text as an input method sends it.
        browser.type("Te")
        screen.wait_text(20, 35, "Namen bitte eingeben? Te", "the typed keys")
        browser.call("Input.insertText", text="ster")
        screen.wait_text(20, 35, "Namen bitte eingeben? Tester", "the typed name")
        browser.hold("Enter", 0.05)
        screen.wait_text(14, 37, "Tester            ", "the name in the menu's list")
        screen.expect("the points in the list", screen.text_at(14, 55, "     5"))

        browser.call("Page.reload")
        wait_js(browser, "window.Module && Module.firstPictureMs", "the first picture after the reload")
        expect_menu(screen, "the menu after the reload")
        screen.wait_text(14, 37, "Tester            ", "the name after the reload")
        screen.expect("the points after the reload", screen.text_at(14, 55, "     5"))

        # Esc in the menu ends the program: a black page; a key starts the game anew.
        browser.hold("Escape")
        wait_js(browser, "window.Module && Module.programEnded === true", "the end of the program")
        screen.wait("the black page", lambda: screen.check(0, 0, 800, 600, "000000"))
        browser.hold("Enter", 0.05)
        wait_js(browser, "window.Module && Module.firstPictureMs && !Module.programEnded",
                "the game started anew")
        expect_menu(screen, "the menu after the new start")
        screen.expect("the name after the new start", screen.text_at(14, 37, "Tester            "))

        check_text_from_input_methods(browser, screen)
        check_scaling(browser, screen)
        check_clicks(browser, screen)
        check_trace(browser, url)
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
    """Median time from navigation to the first menu picture, cache off; the main thread's
    busy share and wakes idling in the menu and standing in level 1, on a first visit and on
    a cross-origin isolated page (every later one: the service worker makes it so); and the
    bytes that a page load fetches (every file of the folder)."""
    server = start_server(args.web)
    isolating = start_server(args.web, isolated=True)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    browser = Browser(workdir, 800, 600)
    try:
        browser.call("Network.enable")
        browser.call("Network.setCacheDisabled", cacheDisabled=True)
        # Past the service worker's cache too: every load from the server.
        browser.call("Network.setBypassServiceWorker", bypass=True)
        times = [load_page(browser, url) for _ in range(args.measure)]
        browser.call("Performance.enable")

        def busy():
            metrics = browser.call("Performance.getMetrics")["metrics"]
            return next(m["value"] for m in metrics if m["name"] == "TaskDuration")

        # How often the page's main thread was woken: timer sleeps and zero-delay yields of
        # the game's waits (counted by the page).
        def wakes():
            return browser.evaluate("[Module.sleeps || 0, Module.yields || 0]")

        def share(seconds):
            start_busy, start, start_wakes = busy(), time.monotonic(), wakes()
            time.sleep(seconds)
            elapsed = time.monotonic() - start
            end_wakes = wakes()
            return ((busy() - start_busy) / elapsed,
                    [(end_wakes[i] - start_wakes[i]) / elapsed for i in (0, 1)])

        def idle(page_url, what):
            load_page(browser, page_url)
            time.sleep(1.0)
            fine = browser.evaluate("!!Module.fineTimerCell")
            menu_share, menu_wakes = share(5.0)
            browser.hold("Enter")
            time.sleep(3.0)
            level_share, level_wakes = share(5.0)
            print("main thread busy, %s (%s timer): %.1f %% of a core idling in the menu, "
                  "%.1f %% standing in level 1" % (what, "fine" if fine else "whole-millisecond",
                                                    100 * menu_share, 100 * level_share))
            print("  wakes per second: menu %.1f sleeps, %.1f yields; level 1 %.1f sleeps, "
                  "%.1f yields" % tuple(menu_wakes + level_wakes))

        size = sum(os.path.getsize(os.path.join(args.web, f)) for f in os.listdir(args.web)
                   if f.startswith("index.") or f == "favicon.ico")
        print("first menu picture after navigation: median %.0f ms, min %.0f, max %.0f (%d loads)"
              % (statistics.median(times), min(times), max(times), len(times)))
        idle(url, "first visit")
        idle("http://127.0.0.1:%d/index.html" % isolating.server_address[1],
             "cross-origin isolated")
        print("download: %d bytes (%.2f MB): %s" % (size, size / 1e6, ", ".join(
            "%s %d" % (f, os.path.getsize(os.path.join(args.web, f)))
            for f in sorted(os.listdir(args.web)) if f.startswith("index.") or f == "favicon.ico")))
    finally:
        browser.close()
        for s in (server, isolating):
            s.shutdown()
            s.server_close()


def common_arguments(parser):
    """The options every web test takes: the web folder, the pixel checker, the sprites, and
    --keep (the screenshots are kept)."""
    parser.add_argument("--web", default=os.path.join(SOURCE, "build-web"))
    parser.add_argument("--xwd-pixel", default=os.path.join(SOURCE, "build", "tools", "xwd_pixel"))
    parser.add_argument("--sprites", default=os.path.join(SOURCE, "Sprites"))
    parser.add_argument("--keep", action="store_true")


def run_in_workdir(args, prefix, run, needs="index.html"):
    """run(args, workdir) in a temporary folder; the exit code. The folder goes afterwards,
    unless the run failed or --keep asks for it (the browser's profile goes always). `needs`
    is the file of the web folder without which the build is not there."""
    # A test runner's timeout ends the script with SIGTERM: the cleanup still runs.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if not os.path.exists(os.path.join(args.web, needs)):
        log("not built: %s/%s (tools/build_web.sh)" % (args.web, needs))
        return 1
    workdir = tempfile.mkdtemp(prefix=prefix)
    ok = False
    try:
        run(args, workdir)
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


def main():
    parser = argparse.ArgumentParser()
    common_arguments(parser)
    parser.add_argument("--measure", type=int, default=0)
    args = parser.parse_args()
    return run_in_workdir(args, "grabo_web.", run_measure if args.measure else run_test)


if __name__ == "__main__":
    sys.exit(main())
