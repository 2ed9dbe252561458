#!/usr/bin/env bash
# The Debian package, checked from outside. Builds it with `cmake --build --target package`;
# checks its file name, contents, declared dependencies (from dpkg-shlibdeps: the SDL2
# libraries and the C and C++ runtime, nothing of the build), its desktop entry and
# AppStream data with their validators, its maintainer, copyright file and changelog, and
# runs Debian's checker lintian on it: no error and no warning. Then, as root only (else
# exit 77, skipped): installs it with apt-get, starts /usr/games/graboglumps as a freshly
# made user under Xvfb from a folder without game files, sees the menu, quits through
# "SPIEL BEENDEN" and finds the user's list in ~/.local/share/graboglumps/Data/High.dat;
# starts it again over a list of the user's own, which the menu shows and which stays as it
# was; finds the shared folder unchanged; and removes the package and the user again.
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

# Dependencies: exactly the libraries the program links, each with a version.
depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/ //g' | sort | tr '\n' ' ')
[[ $names == "libc6 libgcc-s1 libsdl2-2.0-0 libsdl2-mixer-2.0-0 libstdc++6 " ]] ||
    e2e_fail "dependencies: $depends"
[[ $(grep -o '(>=' <<<"$depends" | wc -l) == 5 ]] || e2e_fail "dependencies without versions: $depends"

# The desktop entry and the AppStream data, as installed.
dpkg-deb -x "$deb" "$E2E_TMP/root"
desktop-file-validate "$E2E_TMP/root/usr/share/applications/$APP_ID.desktop" ||
    e2e_fail "desktop-file-validate"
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
exec 9>"$lock_dir/graboglumps-package-test.lock"
flock -w 300 9 || e2e_fail "another package test holds the lock"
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
    DISPLAY="\$DISPLAY" SDL_AUDIODRIVER=dummy /usr/games/graboglumps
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
expected=$E2E_TMP/High.empty
for _ in {1..10}; do printf '""\r\n0\r\n'; done >"$expected"
[[ -f $high ]] || e2e_fail "no $high after quitting through the menu"
cmp -s "$high" "$expected" || e2e_fail "$high: $(od -c "$high" | head)"
[[ $(stat -c %U "$high") == "$user" ]] || e2e_fail "$high belongs to $(stat -c %U "$high")"
[[ -z $(ls -A "$empty") ]] || e2e_fail "files in the folder the game was started from: $(ls -A "$empty")"

# Second start over a list of the user's own: shown in the menu, and left as it is by the
# launcher and by Esc.
printf '"Tester"\r\n5\r\n' >"$high"
for _ in {2..10}; do printf '""\r\n0\r\n'; done >>"$high"
chown "$user:$gid" "$high"
cp "$high" "$E2E_TMP/High.own"
e2e_start "$empty" "$E2E_TMP/as_user"
e2e_wait_window
e2e_wait_text 14 37 "Tester            " "the user's own list in the menu"
e2e_expect_text 14 55 "     5"
e2e_hold_key Escape
e2e_expect_exit 0
cmp -s "$high" "$E2E_TMP/High.own" || e2e_fail "the second start changed $high: $(od -c "$high" | head)"

# The shared folder is as the package left it, and holds nothing else.
dpkg --verify graboglumps || e2e_fail "installed files changed"
[[ -z $(find "$shared" -newer "$E2E_TMP/installed") ]] || e2e_fail "written in $shared: $(find "$shared" -newer "$E2E_TMP/installed")"
diff <(find "$shared" | sort) <(dpkg -L graboglumps | grep "^$shared" | sort) >&2 ||
    e2e_fail "files in $shared that the package does not hold"
echo "deb: ok"
