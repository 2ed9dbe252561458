#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The Debian package, checked from outside. Builds it with `cmake --build --target package`;
# checks its file name, contents, declared dependencies (from dpkg-shlibdeps: the SDL2
# libraries, Xlib and the C and C++ runtime, nothing of the build), its desktop entry and
# AppStream data with their validators, its maintainer, copyright file and changelog, and
# runs Debian's checker lintian on it: no error and no warning. Then, as root only (else
# exit 77, skipped): installs it with apt-get, starts /usr/games/graboglumps as a freshly
# made user under Xvfb from a folder without game files, sees the menu and quits through
# "SPIEL BEENDEN" (no list is written: nothing was added); plays a level of the user's own
# in place of level 1 and enters a result, which goes into
# ~/.local/share/graboglumps/Data/High.dat; starts it again, the menu showing that list,
# which stays as it was; starts it with the user's Data folder not writable, which still
# shows the menu; starts the editor, which saves level 1 as a file of the user's and gives
# it its link back; finds the shared folder unchanged; and removes the package and the user
# again.
# E2E_KEEP=1 keeps screenshots and logs.
source "$(dirname "$0")/../e2e/lib.sh"
BUILD=${PKG_BUILD:?}
VERSION=${PKG_VERSION:?}
APP_ID=${PKG_APP_ID:?}
deb=$BUILD/graboglumps_${VERSION}_amd64.deb

# --- the package from outside
rm -f "$deb"
cmake --build "$BUILD" --target package >"$E2E_TMP/package.log" 2>&1 ||
    e2e_fail "building the package: $(tail -n 20 "$E2E_TMP/package.log")"
[[ -f $deb ]] || e2e_fail "no $deb after building the package"
[[ $(dpkg-deb -f "$deb" Package) == graboglumps ]] || e2e_fail "package name $(dpkg-deb -f "$deb" Package)"
[[ $(dpkg-deb -f "$deb" Version) == "$VERSION" ]] || e2e_fail "package version $(dpkg-deb -f "$deb" Version)"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || e2e_fail "section $(dpkg-deb -f "$deb" Section)"

# Contents: every file below /usr, the expected ones there, no high score file.
dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$E2E_TMP/contents"
for f in /usr/games/graboglumps /usr/lib/games/graboglumps/graboglumps \
    /usr/games/graboglumps-editor /usr/lib/games/graboglumps/graboglumps-editor \
    "/usr/share/applications/$APP_ID.editor.desktop" /usr/share/man/man6/graboglumps-editor.6.gz \
    /usr/share/games/graboglumps/Data/l01.dat /usr/share/games/graboglumps/Data/l20.dat \
    /usr/share/games/graboglumps/Sprites/Man01.bmp /usr/share/games/graboglumps/Wave/ping.wav \
    "/usr/share/applications/$APP_ID.desktop" "/usr/share/metainfo/$APP_ID.metainfo.xml" \
    /usr/share/icons/hicolor/48x48/apps/graboglumps.png /usr/share/man/man6/graboglumps.6.gz \
    /usr/share/doc/graboglumps/copyright /usr/share/doc/graboglumps/changelog.gz; do
    grep -qxF "$f" "$E2E_TMP/contents" || e2e_fail "the package lacks $f"
done
[[ $(grep -c '^/usr/share/games/graboglumps/Data/l[0-9][0-9]\.dat$' "$E2E_TMP/contents") == 20 ]] ||
    e2e_fail "the package does not hold 20 level files"
[[ $(grep -c '^/usr/share/icons/hicolor/[0-9]*x[0-9]*/apps/graboglumps\.png$' "$E2E_TMP/contents") == 8 ]] ||
    e2e_fail "the package does not hold 8 icons"
grep -v '^/usr/' "$E2E_TMP/contents" && e2e_fail "files outside /usr"
grep -i 'high\.dat' "$E2E_TMP/contents" && e2e_fail "the package holds a high score file"

# Dependencies: exactly the libraries the program links, each with a version (but Xlib: the
# few calls the game makes are in every libx11-6, and dpkg-shlibdeps names none).
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/ //g' | sort | tr '\n' ' ')
[[ $names == "libc6 libgcc-s1 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libstdc++6 libx11-6 " ]] ||
    e2e_fail "dependencies: $depends"
[[ $(tr ',' '\n' <<<"$depends" | grep -v '^ *libx11-6' | grep -c '(>=') == 5 ]] ||
    e2e_fail "dependencies without versions: $depends"

# The desktop entry and the AppStream data, as installed.
dpkg-deb -x "$deb" "$E2E_TMP/root"
desktop-file-validate "$E2E_TMP/root/usr/share/applications/$APP_ID.desktop" \
    "$E2E_TMP/root/usr/share/applications/$APP_ID.editor.desktop" || e2e_fail "desktop-file-validate"
appstreamcli validate --no-net "$E2E_TMP/root/usr/share/metainfo/$APP_ID.metainfo.xml" >"$E2E_TMP/as.log" ||
    e2e_fail "appstreamcli validate: $(cat "$E2E_TMP/as.log")"
appstreamcli validate-tree --no-net "$E2E_TMP/root/usr" >"$E2E_TMP/as.log" ||
    e2e_fail "appstreamcli validate-tree: $(cat "$E2E_TMP/as.log")"
grep -q "<release version=\"$VERSION\"" "$E2E_TMP/root/usr/share/metainfo/$APP_ID.metainfo.xml" ||
    e2e_fail "the metainfo does not name version $VERSION"
grep -qx 'Categories=Game;LogicGame;' "$E2E_TMP/root/usr/share/applications/$APP_ID.desktop" ||
    e2e_fail "the desktop entry's categories"
for key in Name Name.de Comment Comment.de; do
    grep -q "^${key/.de/\\[de\\]}=." "$E2E_TMP/root/usr/share/applications/$APP_ID.desktop" ||
        e2e_fail "the desktop entry has no $key"
done
# One maintainer everywhere (packaging/linux/package.cmake sets it), the changelog's newest
# entry is this version, the copyright file is DEP-5 and names the font's holders.
maintainer=$(dpkg-deb -f "$deb" Maintainer)
[[ $maintainer =~ ^[^\<\>]+\ \<[^@\ ]+@[^@\ ]+\>$ ]] || e2e_fail "maintainer field: $maintainer"
doc=$E2E_TMP/root/usr/share/doc/graboglumps
zcat "$doc/changelog.gz" >"$E2E_TMP/changelog"
[[ $(head -n 1 "$E2E_TMP/changelog") == "graboglumps ($VERSION) unstable; urgency=medium" ]] ||
    e2e_fail "the changelog starts: $(head -n 1 "$E2E_TMP/changelog")"
grep -qF -- " -- $maintainer  " "$E2E_TMP/changelog" || e2e_fail "the changelog is not signed by $maintainer"
grep -qxF "Upstream-Contact: $maintainer" "$doc/copyright" || e2e_fail "the copyright file's contact"
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$doc/copyright" ||
    e2e_fail "the copyright file is not DEP-5"
grep -q 'Roman Czyborra' "$doc/copyright" || e2e_fail "the copyright file does not name the font's holders"

# Debian's checker: no error and no warning (informational and pedantic tags may stay).
# (In a temporary folder of its own: lintian leaves a file behind in it.)
TMPDIR=$E2E_TMP lintian -I --pedantic --fail-on error,warning --tag-display-limit 0 "$deb" \
    >"$E2E_TMP/lintian.log" 2>&1 ||
    e2e_fail "lintian: $(grep -v '^running with root' "$E2E_TMP/lintian.log")"
echo "deb: the package checks out ($(stat -c %s "$deb") bytes); lintian: $(grep -c '^[IPX]:' "$E2E_TMP/lintian.log") notes, no error or warning"

# --- installed and played (root only)
if [[ $(id -u) != 0 ]]; then
    echo "deb: installing needs root; skipping that part"
    exit 77
fi
# One run of this part at a time on a machine.
lock_dir=/run/lock
[[ -d $lock_dir ]] || lock_dir=/tmp
lock=$lock_dir/graboglumps-package-test.lock
exec 9>"$lock"
if ! flock -w 300 9; then
    # Who holds it: another package test, or what a killed one left behind.
    holders=$(exec 9>&-; for fd in /proc/[0-9]*/fd/*; do
        [[ $(readlink "$fd" 2>/dev/null) == "$lock" ]] || continue
        pid=${fd#/proc/}
        pid=${pid%%/*}
        [[ $pid == "$$" ]] || echo "$pid $(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -c 1-80)(in $(readlink "/proc/$pid/cwd" 2>/dev/null))"
    done | sort -u | paste -s -d ";" -)
    e2e_fail "another package test holds the lock $lock for more than 300 s; held by: ${holders:-(not found)}"
fi
if dpkg-query -W -f '${Status}' graboglumps 2>/dev/null | grep -q 'installed'; then
    echo "deb: graboglumps is installed on this machine already; not touching it"
    exit 77
fi
# Only the package itself is to be installed: what else apt would fetch would stay behind.
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=300 "$@"; }
others=$(apt_get install --simulate "$deb" 2>/dev/null | awk '$1 == "Inst" && $2 != "graboglumps" {print $2}')
if [[ -n $others ]]; then
    echo "deb: installing would also install $others; skipping"
    exit 77
fi

user=grabo$$$RANDOM
installed=0
made_user=0
deb_cleanup() {
    local status=$?
    if [[ -n $E2E_GAME_PID ]] && kill -0 "$E2E_GAME_PID" 2>/dev/null; then
        kill "$E2E_GAME_PID" 2>/dev/null || true
        wait "$E2E_GAME_PID" 2>/dev/null || true
    fi
    E2E_GAME_PID=""
    ((made_user)) && { userdel -r "$user" 2>/dev/null || userdel -r -f "$user" || true; }
    ((installed)) && { apt_get purge -y -qq graboglumps >"$E2E_TMP/purge.log" 2>&1 || cat "$E2E_TMP/purge.log" >&2; }
    (exit "$status")
    e2e_cleanup
}
trap deb_cleanup EXIT
trap 'exit 143' TERM INT

installed=1
apt_get install -y -qq "$deb" >"$E2E_TMP/apt.log" 2>&1 || e2e_fail "apt-get install: $(tail -n 20 "$E2E_TMP/apt.log")"
[[ -x /usr/games/graboglumps ]] || e2e_fail "no /usr/games/graboglumps after installing"
shared=/usr/share/games/graboglumps
sprites=$shared/Sprites
touch "$E2E_TMP/installed"

getent passwd "$user" >/dev/null && e2e_fail "user $user exists already"
made_user=1
useradd --create-home --shell /bin/sh "$user"
home=$(getent passwd "$user" | cut -d: -f6)
uid=$(id -u "$user")
gid=$(id -g "$user")
empty=$home/empty
install -d -o "$user" -g "$gid" "$empty"
folder=$home/.local/share/graboglumps
high=$folder/Data/High.dat

# The game as the user would start it from a menu or a terminal: the user's own ids and a
# plain environment.
cat >"$E2E_TMP/as_user" <<EOF
#!/bin/sh
exec setpriv --reuid=$uid --regid=$gid --init-groups \
    env -i HOME="$home" USER="$user" LOGNAME="$user" PATH=/usr/local/bin:/usr/bin:/bin:/usr/games \
    DISPLAY="\$DISPLAY" SDL_AUDIODRIVER=dummy /usr/games/\${GRABO_PROGRAM:-graboglumps} "\$@"
EOF
chmod +x "$E2E_TMP/as_user"

e2e_start_xvfb 800x600

# First start: the menu, the marker down to "SPIEL BEENDEN", Enter.
e2e_start "$empty" "$E2E_TMP/as_user"
e2e_wait_window
e2e_wait_text 36 40 "SOUND EIN" "the menu"
e2e_expect_text 30 40 "SPIEL BEENDEN"
e2e_wait_screen "the marker at entry 1" e2e_bmp_is 300 418 "$sprites/Vstein.bmp"
e2e_tap_until Down "the marker at entry 2" e2e_bmp_is 300 466 "$sprites/Vstein.bmp"
e2e_hold_key Return
e2e_expect_exit 0
[[ -d $folder/Data && -L $folder/Data/l01.dat ]] || e2e_fail "no game folder with level links in $folder"
[[ ! -e $high ]] || e2e_fail "quitting wrote the unchanged list: $(od -c "$high" | head)"
[[ -z $(ls -A "$empty") ]] || e2e_fail "files in the folder the game was started from: $(ls -A "$empty")"

# Second start with a level 1 of the user's own in place of the link (the launcher leaves it):
# the player at (1, 1) on a floor of wall, an apple to his right, a wall with bananas behind
# it. A step right scores 5; two lives given up with Esc lead to the name entry, and the list
# is written as the user's.
rm "$folder/Data/l01.dat"
printf '1,1\r\n4,2\r\n0\r\n0,10\r\n30,10\r\n10,10\r\n31,10\r\n' >"$folder/Data/l01.dat"
chown "$user:$gid" "$folder/Data/l01.dat"
e2e_start "$empty" "$E2E_TMP/as_user"
e2e_wait_window
e2e_wait_text 36 40 "SOUND EIN" "the menu at the second start"
e2e_hold_key Return
e2e_wait_text 36 2 "PUNKTE:       0" "the status line of the user's level 1"
e2e_hold_key Right
e2e_wait_text 36 2 "PUNKTE:       5" "5 points for the apple"
e2e_hold_key Escape
e2e_wait_text 36 30 "LEBEN:  1" "one life left after Esc"
e2e_hold_key Escape
E2E_TIMEOUT=30 e2e_wait_text 20 35 "Namen bitte eingeben? " "the name entry"
e2e_type "Tester"
e2e_wait_text 20 35 "Namen bitte eingeben? Tester" "the typed name"
e2e_key Return
e2e_wait_text 14 37 "Tester            " "the name in the menu's list"
e2e_hold_key Escape
e2e_expect_exit 0
expected=$E2E_TMP/High.expected
{
    printf '"Tester"\r\n5\r\n'
    for _ in {2..10}; do printf '""\r\n0\r\n'; done
} >"$expected"
cmp -s "$high" "$expected" || e2e_fail "$high: $(od -c "$high" | head)"
[[ $(stat -c %U "$high") == "$user" ]] || e2e_fail "$high belongs to $(stat -c %U "$high")"
[[ -z $(ls -A "$empty") ]] || e2e_fail "files in the folder the game was started from: $(ls -A "$empty")"

# Third start over that list: shown in the menu, and left as it is by the launcher and by Esc.
cp "$high" "$E2E_TMP/High.own"
e2e_start "$empty" "$E2E_TMP/as_user"
e2e_wait_window
e2e_wait_text 14 37 "Tester            " "the user's own list in the menu"
e2e_expect_text 14 55 "     5"
e2e_hold_key Escape
e2e_expect_exit 0
cmp -s "$high" "$E2E_TMP/High.own" || e2e_fail "the third start changed $high: $(od -c "$high" | head)"

# With the user's Data folder not writable, the launcher cannot renew a link there: it warns
# and the game starts all the same.
rm "$folder/Data/l02.dat"
chmod a-w "$folder/Data"
e2e_start "$empty" "$E2E_TMP/as_user"
e2e_wait_window
e2e_wait_text 14 37 "Tester            " "the menu with the Data folder not writable"
e2e_hold_key Escape
e2e_expect_exit 0
chmod u+w "$folder/Data"
grep -q "graboglumps: warning: .*l02.dat" "$E2E_GAME_OUT.err" ||
    e2e_fail "no warning about the link that could not be made: $(cat "$E2E_GAME_OUT.err")"
cmp -s "$high" "$E2E_TMP/High.own" || e2e_fail "the start without a writable Data folder changed $high"

# The editor as the user starts it: level 1 of the user's folder, saved with Ctrl+S (a file of
# the user's in place of the link), then given its shipped level back (the link again). The
# user's own level 1 from above is taken away first: the launcher links the shipped one.
rm "$folder/Data/l01.dat"
export GRABO_PROGRAM=graboglumps-editor
e2e_start "$empty" "$E2E_TMP/as_user" 1
e2e_wait_window
[[ $(readlink "$folder/Data/l01.dat") == "$shared/Data/l01.dat" ]] ||
    e2e_fail "the editor's launcher did not link the shipped level 1: $(ls -l "$folder/Data/l01.dat")"
e2e_wait_screen "the editor at level 1's start" e2e_bmp_is 280 240 "$sprites/Man03.bmp"
e2e_expect_text 29 71 "STUFE 01"
e2e_key ctrl+s
e2e_wait_text 34 71 "GESPEICHERT" "saved"
[[ -f $folder/Data/l01.dat && ! -L $folder/Data/l01.dat ]] || e2e_fail "Ctrl+S left no file of the user's"
[[ $(stat -c %U "$folder/Data/l01.dat") == "$user" ]] || e2e_fail "the saved level belongs to $(stat -c %U "$folder/Data/l01.dat")"
cmp -s "$folder/Data/l01.dat" "$shared/Data/l01.dat" || e2e_fail "the saved level is not the shipped one"
e2e_key o
e2e_wait_text 6 4 "J = JA   N = NEIN" "the question"
e2e_key j
e2e_wait_text 34 71 "ORIGINAL ZUR" "given back"
[[ $(readlink "$folder/Data/l01.dat") == "$shared/Data/l01.dat" ]] || e2e_fail "the link did not come back: $(ls -l "$folder/Data/l01.dat")"
e2e_key Escape
e2e_expect_exit 0
unset GRABO_PROGRAM

# The shared folder is as the package left it, and holds nothing else.
dpkg --verify graboglumps || e2e_fail "installed files changed"
[[ -z $(find "$shared" -newer "$E2E_TMP/installed") ]] || e2e_fail "written in $shared: $(find "$shared" -newer "$E2E_TMP/installed")"
diff <(find "$shared" | sort) <(dpkg -L graboglumps | grep "^$shared" | sort) >&2 ||
    e2e_fail "files in $shared that the package does not hold"
echo "deb: ok"
