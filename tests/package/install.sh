#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# `cmake --install` under another prefix with DESTDIR: the layout, the manual page filled in
# with that prefix, the icons as tools/make_icons.py makes them; then the launcher, with a
# stand-in for the game program that shows where it runs and what it finds there: it makes
# the player's game folder (XDG_DATA_HOME or ~/.local/share), keeps the player's High.dat,
# own level files and folders, renews its links, starts the game in a folder the player
# cannot write (with a warning for each link it cannot make or take away), and never writes
# the shared folder. Also the AppStream data's controls.
set -euo pipefail
BUILD=${PKG_BUILD:?}
SOURCE=${PKG_SOURCE:?}
VERSION=${PKG_VERSION:?}
APP_ID=${PKG_APP_ID:?}
TMP=$(mktemp -d "${TMPDIR:-/tmp}/grabo_install.XXXXXX")
# (Folders made read-only below are made writable again first, so that a failure cleans up too.)
trap 'chmod -R u+w "$TMP" 2>/dev/null; rm -rf "$TMP"' EXIT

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
for f in games/graboglumps games/graboglumps-editor lib/games/graboglumps/graboglumps \
    lib/games/graboglumps/graboglumps-editor; do
    [[ -f $root/$f && -x $root/$f ]] || fail "$prefix/$f is missing or not a program"
done
for f in share/applications/$APP_ID.desktop share/applications/$APP_ID.editor.desktop \
    share/metainfo/$APP_ID.metainfo.xml share/man/man6/graboglumps.6.gz \
    share/man/man6/graboglumps-editor.6.gz share/doc/graboglumps/copyright \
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

# A game folder the player cannot write (Data/ and the folder itself): links that are right
# are left alone and the game starts without a word; a link it cannot make, renew or take
# away is a warning on stderr, and the game starts all the same. Root writes anyway, so as
# root the launcher runs as another user, for whom the folder is not writable.
if [[ $(id -u) == 0 ]]; then
    chmod 755 "$TMP"
    as_player() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
else
    as_player() { "$@"; }
fi
as_player test -x "$TMP" ||
    fail "the player (user 65534) cannot enter $TMP: every folder above it must let others in"
run_player() { (cd "$TMP/elsewhere" && as_player env -i PATH="$PATH" HOME="$home" XDG_DATA_HOME="$TMP/ro" "$launcher"); }
ro=$TMP/ro/graboglumps
[[ $(run XDG_DATA_HOME="$TMP/ro") == "$ro" ]] || fail "the first start in $ro"
expect_folder "$ro"
chmod 666 "$ro/Data/High.dat"  # the list itself stays the player's to write
chmod a-w "$ro" "$ro/Data"
out=$(run_player 2>"$TMP/ro.err") || fail "the launcher failed in a folder the player cannot write: $(cat "$TMP/ro.err")"
[[ $out == "$ro" ]] || fail "the game did not start in $ro, which the player cannot write: $(cat "$TMP/ro.err")"
[[ ! -s $TMP/ro.err ]] || fail "warnings with every link right: $(cat "$TMP/ro.err")"
expect_folder "$ro"
[[ $(printf 'start\nstart') == "$(cat "$ro/Data/High.dat")" ]] || fail "High.dat in $ro: $(cat "$ro/Data/High.dat")"

# Now with a wrong link, a stale one, a missing one and a wrong Wave link.
chmod u+w "$ro" "$ro/Data"
ln -sfn /nowhere "$ro/Data/l05.dat"
ln -s "$real_shared/Data/l99.dat" "$ro/Data/l99.dat"
rm "$ro/Data/l07.dat"
ln -sfn /nowhere "$ro/Wave"
chmod a-w "$ro" "$ro/Data"
out=$(run_player 2>"$TMP/ro.err") || fail "the launcher failed with links it cannot renew: $(cat "$TMP/ro.err")"
[[ $out == "$ro" ]] || fail "the game did not start with links it cannot renew: $(cat "$TMP/ro.err")"
for why in "cannot link $ro/Data/l05.dat to $real_shared/Data/l05.dat (Permission denied)" \
    "cannot link $ro/Data/l07.dat to $real_shared/Data/l07.dat (Permission denied)" \
    "cannot take away the stale link $ro/Data/l99.dat (Permission denied)" \
    "cannot link $ro/Wave to $real_shared/Wave (Permission denied)"; do
    grep -qxF "graboglumps: warning: $why; starting with what is there" "$TMP/ro.err" ||
        fail "no warning '$why' in: $(cat "$TMP/ro.err")"
done
[[ $(wc -l <"$TMP/ro.err") == 4 ]] || fail "more than the four warnings: $(cat "$TMP/ro.err")"
[[ $(readlink "$ro/Data/l05.dat") == /nowhere && -L $ro/Data/l99.dat && ! -e $ro/Data/l07.dat ]] ||
    fail "links changed in a folder the player cannot write"
chmod u+w "$ro" "$ro/Data"

# The AppStream data names the controls the game takes: keyboard, pointing (the mouse),
# gamepad and touch.
metainfo=$root/share/metainfo/$APP_ID.metainfo.xml
for control in keyboard pointing gamepad touch; do
    grep -qF "<control>$control</control>" "$metainfo" || fail "the AppStream data lists no $control control"
done

# The editor's launcher: the same folder, the arguments passed on (a file's path made
# absolute, as the editor runs elsewhere), the shared folder named in GRABOGLUMPS_SHARED.
cat >"$root/lib/games/graboglumps/graboglumps-editor" <<'STUB'
#!/bin/sh
pwd -P
echo "$#:$*"
echo "$GRABOGLUMPS_SHARED"
STUB
editor=$root/games/graboglumps-editor
run_editor() { (cd "$TMP/elsewhere" && env -i PATH="$PATH" HOME="$home" "$editor" "$@"); }
[[ $("$editor" --version) == "graboglumps-editor $VERSION" ]] || fail "editor --version: $("$editor" --version)"
[[ $(run_editor) == "$folder"$'\n0:\n'"$real_shared" ]] || fail "the editor without arguments: $(run_editor)"
[[ $(run_editor 7) == "$folder"$'\n1:7\n'"$real_shared" ]] || fail "the editor on level 7: $(run_editor 7)"
[[ $(run_editor my.dat) == "$folder"$'\n'"1:$TMP/elsewhere/my.dat"$'\n'"$real_shared" ]] ||
    fail "the editor on a file: $(run_editor my.dat)"
# A level's link passes as it is; the link commands' files are named from here too.
link='https://example.org/editor.html#1AbC'
[[ $(run_editor "$link") == "$folder"$'\n'"1:$link"$'\n'"$real_shared" ]] ||
    fail "the editor on a link: $(run_editor "$link")"
[[ $(run_editor --link my.dat "Mein Titel" | sed -n 2p) == "3:--link $TMP/elsewhere/my.dat Mein Titel" ]] ||
    fail "the editor's --link: $(run_editor --link my.dat "Mein Titel")"
[[ $(run_editor --from-link "$link" out.dat | sed -n 2p) == "3:--from-link $link $TMP/elsewhere/out.dat" ]] ||
    fail "the editor's --from-link: $(run_editor --from-link "$link" out.dat)"
for bad in "--level 3" "1 2" "--link" "--from-link $link"; do
    rc=0
    run_editor $bad >/dev/null 2>&1 || rc=$?
    [[ $rc == 2 ]] || fail "the editor with '$bad' gives exit code $rc, want 2"
done

chmod -R u+w "$shared"
[[ $(listing) == "$before" ]] || fail "the shared folder changed: $(diff <(echo "$before") <(listing))"
echo "install: ok"
