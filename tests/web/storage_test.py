#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The web build's lasting files in headless Chromium: two tabs sharing one IndexedDB, and
browsers without a working IndexedDB.

  two tabs   Tabs A and B of one browser load the game (the same empty list). A enters a
             result, then B does: B's entry goes into the list as IndexedDB holds it then, so
             both stay. A quits through "SPIEL BEENDEN", then B: neither writes its list back.
             Then the same again with B quitting first. A new load shows all four entries,
             and the file is byte for byte what the desktop game writes.
  no storage Scripts injected before the page loads (Page.addScriptToEvaluateOnNewDocument)
             take IndexedDB away (window.indexedDB undefined) or make opening it never settle:
             the game starts all the same (at the latest about 3 s after its files are
             loaded), says once in the console that the list lasts only until the page is
             left, and plays through to a high score entry.

    tests/web/storage_test.py --web build-web --xwd-pixel build/tools/xwd_pixel

Uses the browser, server and screenshot helpers of browser_test.py beside it.
"""
import argparse
import json
import os
import shutil
import signal
import sys
import tempfile
import time
import urllib.request

import websocket

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # the helpers' bytecode stays out of the source tree
import browser_test as bt  # noqa: E402
from browser_test import Failure, log  # noqa: E402

NOT_KEPT = "the high score list lasts only until the page is left"


class Tab(bt.Browser):
    """Another page of a running Chromium, in a window of its own (so that both tabs are
    shown and neither is throttled as a hidden one)."""

    def __init__(self, browser, width, height):
        self.process = None
        self.port = browser.port
        target = browser.call("Target.createTarget", url="about:blank", newWindow=True)["targetId"]
        self.target = target
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port,
                                    timeout=bt.TIMEOUT) as r:
            page = next(t for t in json.load(r) if t.get("id") == target)
        self.ws = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=bt.TIMEOUT,
                                              suppress_origin=True)
        self.next_id = 0
        self.console = []
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.size_window(width, height)

    def close(self):
        try:
            self.ws.close()
        except Exception:
            pass


def entry_bytes(name, points):
    return '"%s"\r\n%d\r\n' % (name, points)


def list_bytes(entries):
    return "".join(entry_bytes(n, p) for n, p in entries) + entry_bytes("", 0) * (10 - len(entries))


class Game:
    """One tab playing the game, with its screenshots."""

    def __init__(self, name, tab, args, workdir):
        self.name = name
        self.tab = tab
        folder = os.path.join(workdir, name)
        os.makedirs(folder, exist_ok=True)
        self.screen = bt.Screen(tab, folder, args.xwd_pixel, args.sprites)

    def front(self):
        self.tab.call("Page.bringToFront")

    def load(self, url):
        self.tab.call("Page.navigate", url=url)
        bt.wait_js(self.tab, "window.Module && Module.firstPictureMs", self.name + ": the first picture")
        self.front()
        bt.expect_menu(self.screen, self.name + ": the menu")

    def expect_list(self, names, why):
        for row, name in enumerate(names, start=14):
            self.screen.wait_text(row, 37, name.ljust(18) + "     5",
                                  "%s: %s at row %d of the list, %s" % (self.name, name, row, why))

    def enter_result(self, typed):
        """From the menu: level 1 of the test, 5 points, two lives given up with Esc, the
        name typed and entered."""
        tab, screen = self.tab, self.screen
        self.front()
        tab.evaluate("Module.FS.writeFile('/Data/l01.dat', %s)" % json.dumps(bt.TEST_LEVEL_1))
        tab.hold("Enter")
        screen.wait_text(36, 2, "PUNKTE:       0", self.name + ": the status line of level 1")
        tab.hold("ArrowRight")
        screen.wait_text(36, 2, "PUNKTE:       5", self.name + ": 5 points for the apple")
        tab.hold("Escape")
        screen.wait_text(36, 30, "LEBEN:  1", self.name + ": one life left after Esc")
        tab.hold("Escape")
        screen.wait_text(20, 35, "Namen bitte eingeben? ", self.name + ": the name entry", timeout=30)
        tab.type(typed)
        screen.wait_text(20, 35, "Namen bitte eingeben? " + typed, self.name + ": the typed name")
        tab.hold("Enter", 0.05)
        screen.wait_text(36, 40, "SOUND EIN", self.name + ": the menu after the name")

    def quit(self):
        """Through "SPIEL BEENDEN": the marker down once, Enter, the wipe, the black page."""
        self.front()
        self.screen.wait(self.name + ": the marker at entry 1", lambda: self.screen.check(
            300, 418, "bmp", os.path.join(self.screen.sprites, "Vstein.bmp")))
        # A tap moves the marker once (a held key would move it at every tick); tapped again
        # when the game did not see it.
        at_entry_2 = lambda: self.screen.check(300, 466, "bmp",  # noqa: E731
                                               os.path.join(self.screen.sprites, "Vstein.bmp"))
        for attempt in range(3):
            self.tab.key("keyDown", "ArrowDown")
            self.tab.key("keyUp", "ArrowDown")
            try:
                self.screen.wait(self.name + ": the marker at entry 2", at_entry_2, timeout=3)
                break
            except Failure:
                if attempt == 2:
                    raise
        self.tab.hold("Enter", 0.05)
        bt.wait_js(self.tab, "window.Module && Module.programEnded === true",
                   self.name + ": the end of the program")

    def high_dat(self):
        return self.tab.evaluate(
            "(function(){try{return new TextDecoder('latin1').decode("
            "Module.FS.readFile('/Data/High.dat'));}catch(e){return null;}})()")


def run_two_tabs(args, workdir, url):
    browser = bt.Browser(workdir, 800, 600)
    tabs = [browser]
    try:
        tabs.append(Tab(browser, 800, 600))
        a = Game("A", tabs[0], args, workdir)
        b = Game("B", tabs[1], args, workdir)
        a.load(url)
        b.load(url)

        # Round 1: A enters, B enters, A quits, B quits.
        a.enter_result("Anna")
        a.expect_list(["Anna"], "after A's entry")
        b.enter_result("Bert")
        b.expect_list(["Anna", "Bert"], "in B after B's entry")
        a.quit()
        b.quit()
        a.load(url)
        a.expect_list(["Anna", "Bert"], "after both tabs quit")
        if a.high_dat() != list_bytes([("Anna", 5), ("Bert", 5)]):
            raise Failure("Data/High.dat after round 1: %r" % a.high_dat())

        # Round 2: A enters, B enters, B quits, A quits.
        b.load(url)
        a.enter_result("Cleo")
        b.enter_result("Dora")
        b.expect_list(["Anna", "Bert", "Cleo", "Dora"], "in B after B's entry")
        b.quit()
        a.quit()
        b.load(url)
        b.expect_list(["Anna", "Bert", "Cleo", "Dora"], "after both tabs quit again")
        want = list_bytes([("Anna", 5), ("Bert", 5), ("Cleo", 5), ("Dora", 5)])
        if b.high_dat() != want:
            raise Failure("Data/High.dat after round 2: %r, want %r" % (b.high_dat(), want))
        for tab in tabs:
            errors = [c for c in tab.console if c.startswith("exception")]
            if errors:
                raise Failure("exceptions in a tab: %s" % errors)
        log("two tabs: ok")
    except Exception:
        for name, tab in zip("AB", tabs):
            log("console of tab %s:\n  %s" % (name, "\n  ".join(tab.console[-20:])))
        raise
    finally:
        for tab in tabs[1:]:
            tab.close()
        browser.close()


# Scripts run in the page before any of its own.
NO_INDEXEDDB = "Object.defineProperty(window, 'indexedDB', {value: undefined, configurable: true});"
SILENT_INDEXEDDB = "IDBFactory.prototype.open = function() { return {}; };"


def run_without_storage(args, workdir, url, what, script, check):
    browser = bt.Browser(workdir, 800, 600)
    try:
        browser.call("Page.addScriptToEvaluateOnNewDocument", source=script)
        game = Game(what, browser, args, workdir)
        browser.call("Page.navigate", url=url)
        first = bt.wait_js(browser, "window.Module && Module.firstPictureMs",
                           what + ": the first picture", timeout=20)
        problem = browser.evaluate(check)
        if problem:
            raise Failure("%s: the injected script did not take: %s" % (what, problem))
        log("%s: first picture %.0f ms after the navigation started" % (what, first))
        bt.expect_menu(game.screen, what + ": the menu")
        game.enter_result("Tester")
        game.expect_list(["Tester"], "in the page without lasting storage")
        said = [c for c in browser.console if NOT_KEPT in c]
        if len(said) != 1:
            raise Failure("%s: want the console to say once that %s; it said: %s"
                          % (what, NOT_KEPT, browser.console))
        errors = [c for c in browser.console if c.startswith("exception")]
        if errors:
            raise Failure("%s: exceptions in the page: %s" % (what, errors))
        log("%s: ok (%s)" % (what, said[0]))
        return first
    except Exception:
        log("console of the page:\n  " + "\n  ".join(browser.console[-30:]))
        raise
    finally:
        browser.close()


def run_test(args, workdir):
    server = bt.start_server(args.web)
    url = "http://127.0.0.1:%d/index.html" % server.server_address[1]
    try:
        if args.part in ("all", "tabs"):
            run_two_tabs(args, workdir, url)
        if args.part in ("all", "storage"):
            run_without_storage(args, workdir, url, "no IndexedDB", NO_INDEXEDDB,
                                "typeof indexedDB == 'undefined' ? '' : 'indexedDB is there'")
            first = run_without_storage(args, workdir, url, "IndexedDB that never answers",
                                        SILENT_INDEXEDDB,
                                        "typeof indexedDB == 'object' ? '' : 'no indexedDB'")
            if first < 2900:
                raise Failure("the game started %.0f ms after the navigation, before the 3 s "
                              "given to IndexedDB were over" % first)
    finally:
        server.shutdown()
        server.server_close()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--web", default=os.path.join(bt.SOURCE, "build-web"))
    parser.add_argument("--xwd-pixel", default=os.path.join(bt.SOURCE, "build", "tools", "xwd_pixel"))
    parser.add_argument("--sprites", default=os.path.join(bt.SOURCE, "Sprites"))
    parser.add_argument("--part", choices=("all", "tabs", "storage"), default="all")
    parser.add_argument("--keep", action="store_true")
    args = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    if not os.path.exists(os.path.join(args.web, "index.html")):
        log("not built: %s/index.html (tools/build_web.sh)" % args.web)
        return 1
    workdir = tempfile.mkdtemp(prefix="grabo_web_storage.")
    ok = False
    try:
        run_test(args, workdir)
        ok = True
    except Failure as e:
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
