#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Writes the web folder's service worker (sw.js) for the files of one build.

The worker's source (platform/web/sw.js) gets the build's files, in the order given, each
with the hash the browser checks it against (Subresource Integrity, SHA-256), and the
build's id: the first 16 hex digits of a SHA-256 over the worker's source and that list, so
that a change to any file, or to the worker, gives a new id and with it a new cache. The
same files give the same bytes.

Usage: tools/make_service_worker.py SOURCE OUTPUT FILE...
  FILE names a file of the web folder (the folder of OUTPUT), as the pages ask for it.
"""
import base64
import hashlib
import json
import os
import sys

BUILD_MARK = "'@BUILD@'"
FILES_MARK = "[/* @FILES@ */]"


def main():
    if len(sys.argv) < 4:
        raise SystemExit("usage: tools/make_service_worker.py SOURCE OUTPUT FILE...")
    source, output, names = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(source, encoding="utf-8") as f:
        text = f.read()
    for mark in (BUILD_MARK, FILES_MARK):
        if text.count(mark) != 1:
            raise SystemExit(f"{source}: want {mark} once, found it {text.count(mark)} times")
    if len(set(names)) != len(names):
        raise SystemExit("a file is named twice")
    folder = os.path.dirname(os.path.abspath(output))
    files = []
    for name in names:
        with open(os.path.join(folder, name), "rb") as f:
            digest = hashlib.sha256(f.read()).digest()
        files.append([name, "sha256-" + base64.b64encode(digest).decode("ascii")])
    listing = "[\n" + ",\n".join("  " + json.dumps(entry) for entry in files) + "\n]"
    build = hashlib.sha256((text + listing).encode("utf-8")).hexdigest()[:16]
    text = text.replace(BUILD_MARK, json.dumps(build).replace('"', "'")).replace(FILES_MARK, listing)
    with open(output + ".new", "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    os.replace(output + ".new", output)


if __name__ == "__main__":
    main()
