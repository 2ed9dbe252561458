#!/usr/bin/python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""The web folder installable and playable offline, in headless Chromium (DevTools protocol).

First the folder itself: both web app manifests are JSON that names what installing needs,
their icons are there at the sizes they state, and the service worker lists every file of the
folder with its hash. Then a copy of the folder, served from a subfolder (grabo/) as a
project's web pages are:

- one visit to the game's page, and the worker keeps every file of the build, byte for byte,
  in one cache named by the build; the browser finds nothing missing for installing either
  page (each with its own manifest);
- the server stopped (and the browser's HTTP cache emptied): a reload shows the menu and a
  game starts, on a page the worker made cross-origin isolated (the first visit's was not),
  whose waits sleep on the fine timer, held back as the browser's timers are while another
  tab hides the page; the editor's page plays a level's link (the fragment) and opens a slot by its
  query (editor.html?3); the folder's own address is the game's page;
- a second build (index.html changed, its worker made anew) put on the server half-way, the
  worker first and index.html still the old one: the new worker refuses to install and
  leaves no cache; the whole second build: it is fetched into a cache of its own while the
  open page keeps the first build's files, and once that page is closed it replaces the
  first build, whose cache goes.

    tests/web/offline_test.py --web build-web --editor build/graboglumps-editor \\
        --xwd-pixel build/tools/xwd_pixel

Shares the server, browser and screenshot helpers of browser_test.py; every wait has a
timeout, and everything is cleaned up on every exit (--keep keeps the screenshots).
"""
import argparse
import base64
import functools
import hashlib
import json
import os
import re
import shutil
import struct
import subprocess
import sys
import threading
import time

sys.dont_write_bytecode = True  # the helpers' bytecode stays out of the source tree
from browser_test import (TIMEOUT, Browser, Failure, QuietHandler, Screen, Server, common_arguments,
                          expect_menu, load_page, log, run_in_workdir, wait_js)
from link_test import LEVEL, TITLE, link_of

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
WORKER = "sw.js"
# What the build folder holds beside the web folder's files: CMake's own files and the
# libraries the pages are linked from.
NOT_WEB = re.compile(r"^(CMakeCache\.txt|Makefile|build\.ninja|cmake_install\.cmake|"
                     r"compile_commands\.json|CTestTestfile\.cmake|.*\.a|\..*)$")


# --- the folder --------------------------------------------------------------------------------

def worker_files(folder):
    """The build's id and its [file, hash] list, as the folder's worker holds them."""
    text = open(os.path.join(folder, WORKER), encoding="utf-8").read()
    build = re.search(r"^const BUILD = '([0-9a-f]{16})';$", text, re.M)
    files = re.search(r"^const FILES = (\[.*?\]);$", text, re.M | re.S)
    if not build or not files:
        raise Failure("%s/%s holds no build id or file list" % (folder, WORKER))
    return build.group(1), json.loads(files.group(1))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise Failure("%s is no PNG" % path)
    return struct.unpack(">II", head[16:24])


def check_folder(folder):
    for page, manifest in (("index.html", "index.webmanifest"), ("editor.html", "editor.webmanifest")):
        try:
            data = json.load(open(os.path.join(folder, manifest), encoding="utf-8"))
        except (OSError, ValueError) as e:
            raise Failure("%s: %s" % (manifest, e))
        wanted = {"start_url": page, "display": "fullscreen", "orientation": "landscape"}
        got = {key: data.get(key) for key in wanted}
        if got != wanted or not data.get("name") or not data.get("short_name"):
            raise Failure("%s: %s, name %r, short name %r" % (manifest, got, data.get("name"),
                                                             data.get("short_name")))
        sizes = set()
        for icon in data.get("icons", []):
            path = os.path.join(folder, icon["src"])
            if not os.path.exists(path):
                raise Failure("%s: no icon %s" % (manifest, icon["src"]))
            size = "%dx%d" % png_size(path)
            if icon.get("sizes") != size or icon.get("type") != "image/png":
                raise Failure("%s: %s is a %s PNG, stated %s %s" % (
                    manifest, icon["src"], size, icon.get("sizes"), icon.get("type")))
            sizes.add(size)
        if not {"192x192", "512x512"} <= sizes:
            raise Failure("%s: icons of %s, want 192x192 and 512x512" % (manifest, sorted(sizes)))

    _, files = worker_files(folder)
    listed = [name for name, _ in files]
    present = sorted(f for f in os.listdir(folder) if not NOT_WEB.match(f) and f != WORKER
                     and os.path.isfile(os.path.join(folder, f)))
    if sorted(listed) != present:
        raise Failure("the worker keeps %s, the folder holds %s" % (sorted(listed), present))
    for name, stated in files:
        if stated != integrity(os.path.join(folder, name)):
            raise Failure("the worker's hash of %s is not the file's" % name)


def digest(path):
    return hashlib.sha256(open(path, "rb").read()).hexdigest()


def integrity(path):
    return "sha256-" + base64.b64encode(hashlib.sha256(open(path, "rb").read()).digest()).decode()


def copy_build(source, target):
    """The web folder's files (those the worker keeps, and the worker)."""
    os.makedirs(target)
    _, files = worker_files(source)
    for name in [name for name, _ in files] + [WORKER]:
        shutil.copy2(os.path.join(source, name), target)


# --- in the browser ----------------------------------------------------------------------------

# Every cache of the origin: {cache: {path: SHA-256 of the kept bytes}}.
CACHES = """(async function () {
  var out = {};
  for (var key of await caches.keys()) {
    var cache = await caches.open(key), files = {};
    for (var request of await cache.keys()) {
      var body = await (await cache.match(request)).arrayBuffer();
      var hash = new Uint8Array(await crypto.subtle.digest('SHA-256', body));
      files[new URL(request.url).pathname] = Array.from(hash, function (b) {
        return b.toString(16).padStart(2, '0'); }).join('');
    }
    out[key] = files;
  }
  return out;
})()"""

# The state of the folder's registration: its active worker's, and a waiting one's.
REGISTRATION = """navigator.serviceWorker.getRegistration('%s').then(function (r) {
  return r ? [r.active && r.active.state, r.waiting && r.waiting.state] : null; })"""

# A check for a new worker, from a page the old one controls: 'installed' (it waits) or
# 'redundant' (its install failed).
UPDATE = """navigator.serviceWorker.getRegistration().then(function (r) {
  return r.update().then(function () {
    var w = r.installing || r.waiting;
    if (!w) return 'none';
    return new Promise(function (done) {
      function look() { if (w.state == 'installed' || w.state == 'redundant') done(w.state); }
      w.addEventListener('statechange', look);
      look();
      setTimeout(function () { done('still ' + w.state); }, 10000);
    });
  }, function (e) { return 'update failed: ' + e; });
})"""


class QuietServer(Server):
    def handle_error(self, request, client_address):
        # A refused worker's browser gives up the files it is still fetching.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class Site:
    """The web server, on one port for the whole test, so that the page's origin stays."""

    def __init__(self, root):
        self.root = root
        self.port = 0
        self.server = None

    def start(self):
        handler = functools.partial(QuietHandler, directory=self.root)
        self.server = QuietServer(("127.0.0.1", self.port), handler)
        self.port = self.server.server_address[1]
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        if self.server:
            self.server.shutdown()
            self.server.server_close()
            self.server = None


def expect_caches(browser, scope, build, folder, why):
    """Waits until the origin's caches are exactly the one of this build, holding the bytes of
    every file the folder's worker lists."""
    _, files = worker_files(folder)
    path = scope[scope.index("/", len("http://")):]
    want = {"graboglumps %s %s" % (scope, build):
            {path + name: digest(os.path.join(folder, name)) for name, _ in files}}
    deadline = time.monotonic() + TIMEOUT
    while True:
        got = browser.evaluate(CACHES)
        if got == want:
            return
        if time.monotonic() > deadline:
            raise Failure("%s: the caches hold %s, want %s" % (
                why, {k: sorted(v) for k, v in got.items()}, {k: sorted(v) for k, v in want.items()}))
        time.sleep(0.2)


def wakes_while_hidden(browser):
    """The game's sleeps a second while another tab is in front of the page (the browser
    holds back a hidden page's timers to one a second)."""
    other = json.loads(browser.devtools("new?about:blank", "PUT"))["id"]
    try:
        browser.devtools("activate/" + other)
        wait_js(browser, "document.visibilityState == 'hidden'", "the page hidden by another tab")
        time.sleep(1.0)
        start, before = time.monotonic(), browser.evaluate("Module.sleeps")
        time.sleep(4.0)
        return (browser.evaluate("Module.sleeps") - before) / (time.monotonic() - start)
    finally:
        browser.devtools("close/" + other)
        browser.devtools("activate/" + browser.target_id)
        wait_js(browser, "document.visibilityState == 'visible'", "the page shown again")


def expect_installable(browser, manifest, why):
    errors = browser.call("Page.getInstallabilityErrors").get("installabilityErrors", [])
    got = browser.call("Page.getAppManifest")
    if errors or got.get("errors") or not got.get("url", "").endswith("/" + manifest):
        raise Failure("%s: manifest %s, its errors %s, installability errors %s" % (
            why, got.get("url"), got.get("errors"), errors))


def run_test(args, workdir):
    check_folder(args.web)
    site_root = os.path.join(workdir, "site")
    web = os.path.join(site_root, "grabo")
    copy_build(args.web, web)
    with open(os.path.join(site_root, "blank.html"), "w") as f:
        f.write("<!doctype html><title>outside the game's folder</title>\n")
    first_build, files = worker_files(web)
    fragment = link_of(args.editor, LEVEL, TITLE)

    site = Site(site_root)
    site.start()
    scope = "http://127.0.0.1:%d/grabo/" % site.port
    outside = "http://127.0.0.1:%d/blank.html" % site.port
    browser = Browser(workdir, 800, 600)
    try:
        screen = Screen(browser, workdir, args.xwd_pixel, args.sprites)
        load_page(browser, scope + "index.html")
        if browser.evaluate("window.isSecureContext") is not True:
            raise Failure("the page is no secure context: no service worker")
        if browser.evaluate("[crossOriginIsolated, !!Module.fineTimerCell]") != [False, False]:
            raise Failure("the first visit's page, which the server serves plainly, is "
                          "cross-origin isolated or has the fine timer")
        expect_caches(browser, scope, first_build, web, "the first build kept after one visit")
        wait_js(browser, "(%s).then(function (s) { return s && s[0] == 'activated'; })"
                % (REGISTRATION % scope), "the worker active")
        expect_installable(browser, "index.webmanifest", "the game's page")

        # No network at all: nothing but the worker's cache can answer.
        site.stop()
        browser.call("Network.enable")
        browser.call("Network.clearBrowserCache")
        browser.call("Page.reload")
        wait_js(browser, "window.Module && Module.firstPictureMs", "the first picture offline")
        expect_menu(screen, "the menu offline")
        if browser.evaluate("[crossOriginIsolated, !!Module.fineTimerCell]") != [True, True]:
            raise Failure("the worker's page is not cross-origin isolated with the fine timer")
        sleeps = browser.evaluate("Module.sleeps")
        browser.hold("Enter")
        screen.wait_text(36, 52, "STUFE:   1", "level 1 started offline")
        screen.expect("the points offline", screen.text_at(36, 2, "PUNKTE:       0"))
        if not browser.evaluate("Module.sleeps") > sleeps:
            raise Failure("the game did not sleep on the fine timer")
        wakes = wakes_while_hidden(browser)
        if wakes > 4:
            raise Failure("hidden behind another tab, the page woke %.1f times a second: the "
                          "fine timer is not held back as the browser's timers are" % wakes)

        load_page(browser, scope + "editor.html" + fragment)
        screen.wait_text(37, 2, "TITEL: " + TITLE, "a level's link in the editor offline")
        expect_installable(browser, "editor.webmanifest", "the editor's page offline")
        load_page(browser, scope + "editor.html?3")
        screen.wait_text(29, 71, "STUFE 03", "the editor on slot 3 offline")
        load_page(browser, scope)
        expect_menu(screen, "the folder's own address offline")

        # A second build, made from the first with index.html changed.
        second = os.path.join(workdir, "second")
        copy_build(web, second)
        page = open(os.path.join(second, "index.html"), encoding="utf-8").read()
        marker = "<script>window.secondBuild = true;</script>"
        with open(os.path.join(second, "index.html"), "w", encoding="utf-8") as f:
            f.write(page.replace("<head>", "<head>\n" + marker, 1))
        subprocess.run([sys.executable, os.path.join(SOURCE, "tools", "make_service_worker.py"),
                        os.path.join(SOURCE, "platform", "web", "sw.js"),
                        os.path.join(second, WORKER)] + [name for name, _ in files], check=True)
        second_build, _ = worker_files(second)
        if second_build == first_build:
            raise Failure("the second build has the first one's id %s" % first_build)

        # Half put on the server: the new worker, the old index.html.
        shutil.copy2(os.path.join(second, WORKER), web)
        site.start()
        load_page(browser, scope + "index.html")
        state = browser.evaluate(UPDATE)
        if state != "redundant":
            raise Failure("a worker whose files are not all there: %s, want redundant" % state)
        expect_caches(browser, scope, first_build, web, "after the refused worker")

        # The whole second build: fetched while the page goes on with the first one's files.
        for name, _ in files:
            shutil.copy2(os.path.join(second, name), web)
        load_page(browser, scope + "index.html")
        state = browser.evaluate(UPDATE)
        if state != "installed":
            raise Failure("the second build's worker: %s, want installed (waiting)" % state)
        # The page plays on with its own build's files.
        browser.hold("Enter")
        screen.wait_text(36, 52, "STUFE:   1", "level 1 started while the second build waits")
        state = browser.evaluate(REGISTRATION % scope)
        if state != ["activated", "installed"]:
            raise Failure("the workers [active, waiting] while a page of the first build is "
                          "open: %s, want the second one waiting" % state)
        if browser.evaluate("!!window.secondBuild || fetch('index.html').then(function (r) {"
                            " return r.text(); }).then(function (t) { return t.indexOf(%s) >= 0; })"
                            % json.dumps(marker)):
            raise Failure("the open page got the second build's index.html")
        both = browser.evaluate("caches.keys()")
        want = sorted("graboglumps %s %s" % (scope, b) for b in (first_build, second_build))
        if sorted(both) != want:
            raise Failure("while the second build waits, the caches are %s, want %s" % (both, want))

        # The page closed: the second build takes over, and the first one's cache goes.
        browser.call("Page.navigate", url=outside)
        wait_js(browser, "location.pathname == '/blank.html' && (%s).then(function (s) {"
                " return s && s[0] == 'activated' && !s[1]; })" % (REGISTRATION % scope),
                "the second build's worker active")
        expect_caches(browser, scope, second_build, web, "the second build alone")
        load_page(browser, scope + "index.html")
        if not browser.evaluate("!!window.secondBuild"):
            raise Failure("the next visit still shows the first build")
        expect_menu(screen, "the second build's menu")

        errors = [c for c in browser.console if c.startswith("exception")]
        if errors:
            raise Failure("exceptions in the page: %s" % errors)
        log("ok")
    except Exception:
        log("console of the page:\n  " + "\n  ".join(browser.console[-30:]))
        raise
    finally:
        browser.close()
        site.stop()


def main():
    parser = argparse.ArgumentParser()
    common_arguments(parser)
    parser.add_argument("--editor", default=os.path.join(SOURCE, "build", "graboglumps-editor"))
    return run_in_workdir(parser.parse_args(), "grabo_web.", run_test, needs=WORKER)


if __name__ == "__main__":
    sys.exit(main())
