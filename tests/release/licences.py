#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later
"""The licence information of the sources against the Debian package's copyright file.

`reuse lint` must pass (every file states its copyright and licence, every licence has its
text in LICENSES/ and is used). Then, for every file as `reuse spdx` reports it, the last
paragraph of packaging/linux/copyright.in whose Files: globs match its path (DEP-5's rule)
must name its licence and every holder of its copyright (years aside); and every licence
that the copyright file names must have its text in LICENSES/. So the package says what the
sources say.

Usage: tests/release/licences.py [SOURCE_FOLDER]
"""
import os
import re
import subprocess
import sys

# REUSE-IgnoreStart
HOLDER_PREFIX = re.compile(r"^(SPDX-FileCopyrightText:|Copyright(\s*\([cC]\))?|©)\s*")
# REUSE-IgnoreEnd
YEARS = re.compile(r"^[0-9?][0-9?\-–, ]*\s+")


def holder(statement):
    """A copyright statement's holder: its tag or word and its years taken away."""
    return YEARS.sub("", HOLDER_PREFIX.sub("", statement.strip())).strip()


def read_spdx(text):
    """Per file of `reuse spdx`: its licence expressions and copyright holders."""
    files = {}
    current = None
    in_text = None
    for line in text.splitlines():
        if in_text is not None:
            in_text.append(line)
            if "</text>" in line:
                block = "\n".join(in_text).replace("</text>", "")
                current["holders"] |= {holder(s) for s in block.splitlines() if s.strip()}
                in_text = None
            continue
        if line.startswith("FileName: "):
            name = line[len("FileName: "):]
            name = name[2:] if name.startswith("./") else name
            current = files[name] = {"licences": set(), "holders": set()}
        elif current is not None and line.startswith("LicenseInfoInFile: "):
            value = line[len("LicenseInfoInFile: "):].strip()
            if value not in ("NONE", "NOASSERTION"):
                current["licences"].add(value)
        elif current is not None and line.startswith("FileCopyrightText: "):
            value = line[len("FileCopyrightText: "):]
            if value.startswith("<text>"):
                in_text = [value[len("<text>"):]]
                if "</text>" in value:
                    in_text = None
                    block = value[len("<text>"):].replace("</text>", "")
                    current["holders"] |= {holder(s) for s in block.splitlines() if s.strip()}
    return files


def read_dep5(text):
    """The Files paragraphs of a DEP-5 file as (patterns, holders, licence), and the names of
    its stand-alone License paragraphs."""
    paragraphs = []
    for block in re.split(r"\n\s*\n", text):
        fields = {}
        key = None
        for line in block.splitlines():
            if line.startswith((" ", "\t")) and key:
                fields[key] += "\n" + line.strip()
            elif ":" in line:
                key, value = line.split(":", 1)
                fields[key] = value.strip()
        paragraphs.append(fields)
    files = []
    licences = set()
    for p in paragraphs:
        if "Files" in p:
            patterns = p["Files"].split()
            holders = {holder(s) for s in p.get("Copyright", "").splitlines() if s.strip()}
            files.append((patterns, holders, p.get("License", "").splitlines()[0].strip()))
        elif "License" in p:
            licences.add(p["License"].splitlines()[0].strip())
    return files, licences


def glob_regex(pattern):
    # DEP-5: * is any text (slashes too), ? one character.
    return re.compile("".join(".*" if c == "*" else "." if c == "?" else re.escape(c)
                              for c in pattern) + r"\Z")


def main():
    source = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                             os.path.join(os.path.dirname(__file__), "..", ".."))
    problems = []
    lint = subprocess.run(["reuse", "lint"], cwd=source, capture_output=True, text=True)
    if lint.returncode != 0:
        problems.append("reuse lint fails:\n" + lint.stdout + lint.stderr)

    spdx = subprocess.run(["reuse", "spdx"], cwd=source, capture_output=True, text=True)
    if spdx.returncode != 0:
        print("FAIL: reuse spdx: " + spdx.stderr, file=sys.stderr)
        return 1
    files = read_spdx(spdx.stdout)
    with open(os.path.join(source, "packaging", "linux", "copyright.in"), encoding="utf-8") as f:
        paragraphs, licence_texts = read_dep5(f.read())
    compiled = [([glob_regex(g) for g in globs], holders, licence)
                for globs, holders, licence in paragraphs]
    for name, facts in sorted(files.items()):
        match = None
        for regexes, holders, licence in compiled:
            if any(r.match(name) for r in regexes):
                match = (holders, licence)
        if match is None:
            problems.append("%s: no Files paragraph of the copyright file covers it" % name)
            continue
        holders, licence = match
        for expression in sorted(facts["licences"]):
            if expression != licence:
                problems.append("%s: licence %s, the copyright file says %s"
                                % (name, expression, licence))
        for h in sorted(facts["holders"] - holders):
            problems.append("%s: holder '%s' is not in its paragraph of the copyright file"
                            % (name, h))
    on_disk = {os.path.splitext(n)[0] for n in os.listdir(os.path.join(source, "LICENSES"))}
    for licence in sorted(licence_texts - on_disk):
        problems.append("the copyright file names %s, which has no text in LICENSES/" % licence)
    for licence in sorted({p[2] for p in paragraphs} - licence_texts):
        problems.append("the copyright file has no License paragraph for %s" % licence)

    for p in problems:
        print("FAIL: " + p, file=sys.stderr)
    if not problems:
        print("licences: reuse lint passes; the copyright file agrees about %d files"
              % len(files))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
