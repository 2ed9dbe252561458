#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

"""Gives the packed data of an Emscripten page an id made from the data's own bytes.

Emscripten 3.1.6 marks each packed data file with a random id (package_uuid, for caching it,
which this game does not ask for); with an id from the bytes instead, the same sources give
the same .js files. The web build runs this after linking each page.

Usage: tools/web_package_id.py PAGE.js...
"""
import hashlib
import pathlib
import re
import sys


def main():
    for arg in sys.argv[1:]:
        js = pathlib.Path(arg)
        text = js.read_text(encoding="utf-8")
        name = re.search(r'var PACKAGE_NAME="([^"]+)"', text)
        if not name or '"package_uuid":"' not in text:
            continue
        digest = hashlib.sha256((js.parent / name.group(1)).read_bytes()).hexdigest()
        uuid = "-".join((digest[:8], digest[8:12], digest[12:16], digest[16:20], digest[20:32]))
        new = re.sub(r'"package_uuid":"[^"]*"', '"package_uuid":"%s"' % uuid, text)
        if new != text:
            js.write_text(new, encoding="utf-8")


if __name__ == "__main__":
    main()
