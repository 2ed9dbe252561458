#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later
#
# Packs a folder into a zip that holds the same bytes wherever and whenever it is made: the
# folder under its own name, entries in sorted order, every time SOURCE_DATE_EPOCH (if not
# set: the last commit's, else midnight UTC of the project's release date in CHANGELOG.md),
# modes rw-r--r-- or rwxr-xr-x, no owners and no extra time fields. Sets those times and
# modes on the folder's files too.
# Usage: tools/pack_zip.sh FOLDER ZIP
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=$(cd "${1:?usage: $0 FOLDER ZIP}" && pwd)
zip_file=$(realpath -m "${2:?usage: $0 FOLDER ZIP}")
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null) || {
        version=$(sed -n 's/^project(graboglumps VERSION \([^ ]*\) .*/\1/p' "$root/CMakeLists.txt")
        SOURCE_DATE_EPOCH=$(date -u -d "$(sed -n "s/^## \[$version\] - \([0-9-]*\).*/\1/p" \
            "$root/CHANGELOG.md")" +%s)
    }
fi
chmod -R u=rwX,go=rX "$folder"
find "$folder" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
rm -f "$zip_file"
# zip writes local times: UTC, so that the time zone does not show.
(cd "$(dirname "$folder")" && find "$(basename "$folder")" | LC_ALL=C sort |
    TZ=UTC zip -q -X -@ "$zip_file")
