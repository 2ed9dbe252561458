#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later
#
# Byte-identical rebuilds. The first build is build-release/ of the source folder, which
# `tools/release.sh --tests` made (./test.sh runs it before the tests): the Debian package,
# the Windows zip, the web folder and its zip, the pages, the sums. The second: the same
# sources copied into another folder (other name, other length) and built there with
# `tools/release.sh`, later, with another umask, time zone and locale, and without the tests.
# Every file of the two release folders must be the same, byte for byte, and no file may be
# in one only. When they differ, diffoscope shows where (its report is kept in the temporary
# folder, whose name the test prints).
# Usage: tests/release/reproducible.sh [SOURCE_FOLDER]     (REPRO_KEEP=1 keeps the folder)
set -euo pipefail
source=$(cd "${1:-$(dirname "$0")/../..}" && pwd)
first=$source/build-release
if [[ ! -f $first/SHA256SUMS || ! -f $first/SOURCE_DATE_EPOCH ]]; then
    echo "FAIL: no first build in $first: run tools/release.sh --tests (./test.sh does)" >&2
    exit 1
fi
version=$(sed -n 's/^project(graboglumps VERSION \([^ ]*\) .*/\1/p' "$source/CMakeLists.txt")

work=$(mktemp -d "${TMPDIR:-/tmp}/grabo_repro.XXXXXX")
keep=${REPRO_KEEP:-0}
cleanup() {
    local status=$?
    if [[ $keep == 1 || $status -ne 0 ]]; then
        echo "reproducible: files kept in $work" >&2
    else
        rm -rf "$work"
    fi
}
trap cleanup EXIT
trap 'exit 143' TERM INT

# The sources as they are (committed or not, but not what git ignores), in reverse order, so
# that a folder listed in the order files were made lists differently.
copy=$work/second-build-of-graboglumps
mkdir -p "$copy"
(cd "$source" && git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
    sort -rz | tar --null -T - -cf -) | (cd "$copy" && tar -xf -)

# The time stamp that the first build took (the last commit's when it was made).
epoch=$(cat "$first/SOURCE_DATE_EPOCH")
start=$SECONDS
(
    cd "$copy"
    umask 0027
    export TZ=Pacific/Kiritimati LC_ALL=C LANG=C
    export SOURCE_DATE_EPOCH=$epoch
    tools/release.sh --tag "v$version" build-release
) >"$work/second-build.log" 2>&1 || {
    tail -n 40 "$work/second-build.log" >&2
    echo "FAIL: the second build failed (log: $work/second-build.log)" >&2
    exit 1
}
echo "reproducible: second build in $((SECONDS - start)) s"
second=$copy/build-release

differ=()
while IFS= read -r -d '' f; do
    rel=${f#"$first"/}
    if [[ ! -f $second/$rel ]]; then
        differ+=("$rel (not in the second build)")
    elif ! cmp -s "$f" "$second/$rel"; then
        differ+=("$rel")
    fi
done < <(find "$first" -type f -print0 | sort -z)
while IFS= read -r -d '' f; do
    rel=${f#"$second"/}
    [[ -f $first/$rel ]] || differ+=("$rel (not in the first build)")
done < <(find "$second" -type f -print0 | sort -z)

if [[ ${#differ[@]} -gt 0 ]]; then
    printf 'FAIL: differs between the two builds: %s\n' "${differ[@]}" >&2
    if command -v diffoscope >/dev/null; then
        diffoscope --exclude-directory-metadata=yes --text "$work/diffoscope.txt" \
            "$first" "$second" >/dev/null 2>"$work/diffoscope.err" || true
        echo "--- diffoscope (the whole report: $work/diffoscope.txt)" >&2
        head -n 150 "$work/diffoscope.txt" >&2
    else
        echo "(diffoscope would show where: tools/install_deps.sh test)" >&2
    fi
    exit 1
fi
echo "reproducible: $(find "$first" -type f | wc -l) files the same in both builds:"
cat "$first/SHA256SUMS"
