#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later
# REUSE-IgnoreStart
"""Gives every file of the project that states no copyright or licence yet the project's
own SPDX lines, as REUSE asks:

    SPDX-FileCopyrightText: YEAR The GRABOGLUMPS developers
    SPDX-License-Identifier: GPL-2.0-or-later

The files are those that `reuse lint` lists as lacking them; each gets a comment in its own
language through `reuse annotate --no-replace` (its first comment stays as it is), and manual
pages a troff comment. Files that cannot hold a comment (pictures, sounds, levels, data of
tests) are covered by globs in .reuse/dep5 instead: a new file there of a kind it does not
cover is listed at the end, for a glob of its own.

Usage: tools/add_licence_headers.py [--year YEAR] [--dry-run]
Run it after adding files (or merging a branch that adds them), then `reuse lint`.
"""
# REUSE-IgnoreEnd
import argparse
import datetime
import os
import re
import subprocess
import sys

HOLDER = "The GRABOGLUMPS developers"
LICENCE = "GPL-2.0-or-later"
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Comment styles of `reuse annotate` for names it does not know by itself.
STYLE_BY_SUFFIX = {
    ".inc": "c", ".rc": "c", ".desktop": "python", ".manifest": "html", ".xml": "html",
    ".sh": "python", ".cmake": "python", ".html": "html", ".md": "html", ".yml": "python",
    ".py": "python", ".cpp": "c", ".h": "c",
}
STYLE_BY_NAME = {".clang-format": "python", ".gitignore": "python"}
TROFF = re.compile(r"\.[1-9]$")


def unlicensed_files():
    """The files that `reuse lint` says lack copyright or licensing information."""
    result = subprocess.run(["reuse", "lint"], cwd=ROOT, capture_output=True, text=True)
    files = set()
    listing = False
    for line in result.stdout.splitlines():
        if line.startswith("The following files have no"):
            listing = True
        elif listing and line.startswith("* "):
            files.add(line[2:])
        elif not line.strip() or line.startswith("#"):
            listing = False
    return sorted(files)


def style_of(path):
    name = os.path.basename(path)
    inner = name[:-3] if name.endswith(".in") else name
    if TROFF.search(inner):
        return "troff"
    if name in STYLE_BY_NAME:
        return STYLE_BY_NAME[name]
    suffix = os.path.splitext(inner)[1]
    if suffix in STYLE_BY_SUFFIX:
        return STYLE_BY_SUFFIX[suffix]
    if name == "CMakeLists.txt":
        return "python"
    with open(os.path.join(ROOT, path), "rb") as f:
        if f.read(2) == b"#!":
            return "python"
    return None


def annotate(path, style, year, dry_run):
    if dry_run:
        print("would annotate (%s): %s" % (style, path))
        return
    if style == "troff":
        full = os.path.join(ROOT, path)
        with open(full, encoding="utf-8") as f:
            text = f.read()
        # REUSE-IgnoreStart
        head = ('.\\" SPDX-FileCopyrightText: %s %s\n.\\" SPDX-License-Identifier: %s\n'
                % (year, HOLDER, LICENCE))
        # REUSE-IgnoreEnd
        with open(full, "w", encoding="utf-8") as f:
            f.write(head + text)
        return
    # The two lines without a blank between them (.reuse/templates/compact.jinja2).
    subprocess.run(["reuse", "annotate", "--copyright", HOLDER, "--license", LICENCE,
                    "--year", str(year), "--no-replace", "--template", "compact",
                    "--style", style, path],
                   cwd=ROOT, check=True, stdout=subprocess.DEVNULL)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--year", type=int, default=datetime.date.today().year)
    parser.add_argument("--dry-run", action="store_true")
    args = parser.parse_args()
    left = []
    for path in unlicensed_files():
        style = style_of(path)
        if style:
            annotate(path, style, args.year, args.dry_run)
        else:
            left.append(path)
    for path in left:
        print("no comment possible, give it a glob in .reuse/dep5: %s" % path, file=sys.stderr)
    return 1 if left else 0


if __name__ == "__main__":
    sys.exit(main())
