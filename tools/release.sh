#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later
#
# Builds everything a release publishes, with the project's own build scripts, and gathers it
# in one folder (default build-release/):
#   graboglumps_<version>_<arch>.deb    the Debian package        (tools/build_deb.sh, build/)
#   graboglumps-<version>-win64.zip     the Windows zip           (tools/build_windows.sh)
#   graboglumps-<version>-web.zip       the web folder, zipped    (tools/build_web.sh)
#   SHA256SUMS                          the sums of those three
#   notes.md                            the version's section of CHANGELOG.md
#   SOURCE_DATE_EPOCH                   the time stamp that every file got
#   web/                                the web folder itself: the game's page (index.html) and
#                                       the level editor's (editor.html), each with its .js,
#                                       .wasm and .data files and its web app manifest
#                                       (.webmanifest), the icons (favicon.ico, icon-*.png), and the service
#                                       worker (sw.js) that lists them all
#   pages/                              the project's web pages: the web folder, and the
#                                       screenshots that the AppStream data names
# Every file gets the time of the last commit (SOURCE_DATE_EPOCH, if not set already; without
# git, midnight UTC of the release date), so that building the same commit again, anywhere,
# gives the same bytes (ctest -L reproducible checks that).
# Usage: tools/release.sh [--tests] [--tag TAG] [FOLDER]
#   --tests    also builds the tests into the same build folders (./test.sh does so)
#   --tag TAG  stops unless TAG is v<version> (a release from a tag)
# tools/install_deps.sh release installs what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
tests=()
tag=""
while [[ ${1:-} == --* ]]; do
    case $1 in
        --tests) tests=(--tests) ;;
        --tag) tag=${2:?--tag needs a tag}; shift ;;
        *) echo "usage: $0 [--tests] [--tag TAG] [FOLDER]" >&2; exit 2 ;;
    esac
    shift
done
dist=${1:-build-release}
version=$(sed -n 's/^project(graboglumps VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)
if [[ -n $tag && $tag != "v$version" ]]; then
    echo "release: the tag $tag is not v$version, the version of project() in CMakeLists.txt" >&2
    exit 1
fi
# The version's section of CHANGELOG.md, without its heading (the build checks that it is
# there and the newest).
notes=$(awk -v head="## [$version] - " 'index($0, head) == 1 {on = 1; next}
    on && (/^## / || /^\[/) {exit} on {print}' CHANGELOG.md)
if [[ -z ${SOURCE_DATE_EPOCH:-} ]]; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct 2>/dev/null) ||
        SOURCE_DATE_EPOCH=$(date -u -d "$(sed -n "s/^## \[$version\] - \([0-9-]*\).*/\1/p" CHANGELOG.md)" +%s)
fi
export SOURCE_DATE_EPOCH

tools/build_deb.sh ${tests[@]+"${tests[@]}"} build >/dev/null
tools/build_windows.sh ${tests[@]+"${tests[@]}"} build-windows >/dev/null
tools/build_web.sh build-web >/dev/null

rm -rf "$dist"
mkdir -p "$dist/web"
cp build/graboglumps_"$version"_"$(dpkg --print-architecture)".deb \
    build-windows/graboglumps-"$version"-win64.zip "$dist/"
# The web folder: the service worker and every file it keeps (the list that the web build
# wrote into it, cmake/web.cmake's WEB_OFFLINE_FILES), among them the game's page and the
# level editor's, each with its three files.
for file in sw.js $(sed -n 's/^  \["\([^"]*\)", "sha256-[^"]*"\],\{0,1\}$/\1/p' build-web/sw.js 2>/dev/null) \
    {index,editor}.{html,js,wasm,data} favicon.ico; do
    [[ -f build-web/$file ]] || {
        echo "release: the web folder lacks $file (tools/build_web.sh build-web)" >&2
        exit 1
    }
    cp build-web/"$file" "$dist/web/"
done

web_name=graboglumps-$version-web
mkdir -p "$dist/zip/$web_name"
cp "$dist"/web/* "$dist/zip/$web_name/"
tools/pack_zip.sh "$dist/zip/$web_name" "$dist/$web_name.zip"
rm -rf "$dist/zip"

mkdir -p "$dist/pages/screenshots"
cp "$dist"/web/* "$dist/pages/"
cp packaging/linux/screenshots/*.png "$dist/pages/screenshots/"
# (pack_zip.sh sets the folders' times and modes; the zips are thrown away.)
mkdir -p "$dist/zip"
tools/pack_zip.sh "$dist/web" "$dist/zip/web.zip"
tools/pack_zip.sh "$dist/pages" "$dist/zip/pages.zip"
rm -rf "$dist/zip"
printf '%s\n' "$notes" | sed '/./,$!d' >"$dist/notes.md"
echo "$SOURCE_DATE_EPOCH" >"$dist/SOURCE_DATE_EPOCH"
(cd "$dist" && sha256sum -- *.deb *.zip >SHA256SUMS)
echo "release: $dist"
(cd "$dist" && cat SHA256SUMS)
