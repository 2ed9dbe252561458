#!/usr/bin/env bash
# `cmake --install` under another prefix with DESTDIR: the layout, the manual page filled in
# with that prefix, the icons as tools/make_icons.py makes them; then the launcher, with a
# stand-in for the game program that shows where it runs and what it finds there: it makes
# the player's game folder (XDG_DATA_HOME or ~/.local/share), keeps the player's High.dat,
# own level files and folders, renews its links, and never writes the shared folder.
set -euo pipefail
BUILD=${PKG_BUILD:?}
SOURCE=${PKG_SOURCE:?}
VERSION=${PKG_VERSION:?}
APP_ID=${PKG_APP_ID:?}
TMP=$(mktemp -d "${TMPDIR:-/tmp}/grabo_install.XXXXXX")
trap 'rm -rf "$TMP"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# --- the layout
prefix=/opt/graboglumps-test
stage=$TMP/stage
DESTDIR=$stage cmake --install "$BUILD" --prefix "$prefix" >"$TMP/install.log" ||
    fail "cmake --install: $(tail -n 5 "$TMP/install.log")"
root=$stage$prefix
shared=$root/share/games/graboglumps
for f in games/graboglumps lib/games/graboglumps/graboglumps; do
    [[ -f $root/$f && -x $root/$f ]] || fail "$prefix/$f is missing or not a program"
done
for f in share/applications/$APP_ID.desktop share/metainfo/$APP_ID.metainfo.xml \
    share/man/man6/graboglumps.6.gz share/doc/graboglumps/copyright \
    share/doc/graboglumps/changelog.gz; do
    [[ -f $root/$f ]] || fail "$prefix/$f is missing"
done
for size in 16 22 24 32 48 64 128 256; do
    [[ -f $root/share/icons/hicolor/${size}x${size}/apps/graboglumps.png ]] || fail "no ${size}x${size} icon"
done
count() { find "$1" -maxdepth 1 -type f -name "$2" | wc -l; }
[[ $(count "$shared/Data" 'l[0-9][0-9].dat') == 20 ]] || fail "want 20 level files in $shared/Data"
[[ $(find "$shared/Data" -type f | wc -l) == 20 ]] || fail "more than the level files in Data: $(ls "$shared/Data")"
[[ $(count "$shared/Sprites" '*.bmp') == 29 ]] || fail "want 29 sprites"
[[ $(count "$shared/Wave" '*.wav') == 7 ]] || fail "want 7 sounds"
while read -r f; do
    cmp -s "$SOURCE/${f#"$shared/"}" "$f" || fail "$f differs from the source tree's"
done < <(find "$shared" -type f)

# The manual page: the version, this prefix's folders, and no warnings from groff.
man=$TMP/graboglumps.6
zcat "$root/share/man/man6/graboglumps.6.gz" >"$man"
grep -q "graboglumps $VERSION" "$man" || fail "the manual page does not name version $VERSION"
grep -q "$prefix/share/games/graboglumps/" "$man" || fail "the manual page does not name $prefix's shared folder"
warnings=$(LC_ALL=C.UTF-8 groff -man -ww -z -Tutf8 "$man" 2>&1) || fail "groff failed: $warnings"
[[ -z $warnings ]] || fail "groff warns about the manual page: $warnings"

# The icons in the repository are what the tool makes from the sprites.
python3 "$SOURCE/tools/make_icons.py" "$TMP/icons" "$SOURCE/Sprites" >/dev/null
for size in 16 22 24 32 48 64 128 256; do
    cmp -s "$TMP/icons/${size}x${size}/graboglumps.png" "$root/share/icons/hicolor/${size}x${size}/apps/graboglumps.png" ||
        fail "the ${size}x${size} icon is not what tools/make_icons.py makes; run it again"
done

# --- the launcher, with a stand-in for the game
launcher=$root/games/graboglumps
[[ $("$launcher" --version) == "graboglumps $VERSION" ]] || fail "--version: $("$launcher" --version)"
rc=0
"$launcher" --level 3 2>/dev/null || rc=$?
[[ $rc == 2 ]] || fail "an unknown option gives exit code $rc, want 2"

# The stand-in prints its working folder, writes a file only a game would write, and counts
# its starts in High.dat (as the game would write the list).
cat >"$root/lib/games/graboglumps/graboglumps" <<'STUB'
#!/bin/sh
[ "$#" -eq 0 ] || { echo "stand-in: got options: $*" >&2; exit 3; }
pwd -P
echo start >>Data/High.dat
STUB
listing() { (cd "$shared" && find . -printf '%p %s %T@\n' | sort); }
before=$(listing)
chmod -R a-w "$shared"

home=$TMP/home
mkdir -p "$home" "$TMP/elsewhere"
run() { (cd "$TMP/elsewhere" && env -i PATH="$PATH" HOME="$home" "$@" "$launcher"); }
real_shared=$(readlink -f "$shared")

# A folder as the game expects it: Data/ with a link per level file, Sprites and Wave links.
expect_folder() {
    local folder=$1 f
    [[ -d $folder/Data && ! -L $folder/Data ]] || fail "$folder/Data is not a folder"
    for f in "$shared"/Data/*.dat; do
        [[ -L $folder/Data/${f##*/} && $(readlink "$folder/Data/${f##*/}") == "$real_shared/Data/${f##*/}" ]] ||
            fail "$folder/Data/${f##*/} is not a link to the shared level"
    done
    for f in Sprites Wave; do
        [[ -L $folder/$f && $(readlink "$folder/$f") == "$real_shared/$f" ]] || fail "$folder/$f is not a link to the shared $f"
    done
}

# First start: the default folder below HOME, the game started in it.
folder=$home/.local/share/graboglumps
[[ $(run) == "$folder" ]] || fail "the game did not start in $folder"
expect_folder "$folder"
[[ $(cat "$folder/Data/High.dat") == start ]] || fail "High.dat after the first start"
[[ -z $(ls -A "$TMP/elsewhere") ]] || fail "files written in the folder the launcher was started in"

# Second start, after the player replaced a level with his own file and Wave with his own
# folder, a link went stale and one points elsewhere: those of the player stay, the links
# are renewed, High.dat is the game's alone.
rm "$folder/Data/l03.dat" && echo mine >"$folder/Data/l03.dat"
rm "$folder/Wave" && mkdir "$folder/Wave" && touch "$folder/Wave/ping.wav"
ln -s "$real_shared/Data/l99.dat" "$folder/Data/l99.dat"
ln -sfn /nowhere "$folder/Data/l05.dat"
[[ $(run) == "$folder" ]] || fail "the second start did not run in $folder"
[[ $(printf 'start\nstart') == "$(cat "$folder/Data/High.dat")" ]] || fail "High.dat after the second start: $(cat "$folder/Data/High.dat")"
[[ ! -L $folder/Data/l03.dat && $(cat "$folder/Data/l03.dat") == mine ]] || fail "the player's own level file was replaced"
[[ ! -L $folder/Wave && -e $folder/Wave/ping.wav ]] || fail "the player's own Wave folder was replaced"
[[ ! -e $folder/Data/l99.dat && ! -L $folder/Data/l99.dat ]] || fail "a stale link was kept"
[[ $(readlink "$folder/Data/l05.dat") == "$real_shared/Data/l05.dat" ]] || fail "a wrong link was not renewed"

# XDG_DATA_HOME when it is absolute; a relative one does not count.
[[ $(run XDG_DATA_HOME="$TMP/xdg") == "$TMP/xdg/graboglumps" ]] || fail "XDG_DATA_HOME was not used"
expect_folder "$TMP/xdg/graboglumps"
[[ $(run XDG_DATA_HOME=relative) == "$folder" ]] || fail "a relative XDG_DATA_HOME was used"
[[ ! -e $TMP/elsewhere/relative ]] || fail "a relative XDG_DATA_HOME made a folder"

# A launcher found through a link (as /usr/games might be linked from elsewhere) still finds
# the game.
ln -s "$launcher" "$TMP/linked"
[[ $(cd "$TMP/elsewhere" && env -i PATH="$PATH" HOME="$home" "$TMP/linked") == "$folder" ]] ||
    fail "the launcher started through a link"

chmod -R u+w "$shared"
[[ $(listing) == "$before" ]] || fail "the shared folder changed: $(diff <(echo "$before") <(listing))"
echo "install: ok"
