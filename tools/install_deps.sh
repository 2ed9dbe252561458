#!/usr/bin/env bash
# Installs the Debian packages that building, playing, testing or regenerating files need,
# if any are missing.
# Usage: tools/install_deps.sh [play|test|package|sounds|font]
#   play    building and playing the game (the default)
#   package that and building the Debian package
#   test    that and everything ./test.sh runs
#   sounds  sox and espeak-ng for tools/make_sounds.sh
#   font    GNU Unifont for tools/make_font.py
set -euo pipefail

mode="${1:-play}"
case "$mode" in
    # Xlib: the game asks the X server itself for its window's size and for a window manager.
    play | test | package) packages=(g++ cmake make pkg-config libsdl2-dev libsdl2-mixer-dev libx11-dev) ;;
    sounds) packages=(sox espeak-ng) ;;
    font) packages=(unifont) ;;
    *) echo "usage: $0 [play|test|package|sounds|font]" >&2; exit 2 ;;
esac
# The Debian package: dpkg-shlibdeps finds its dependencies, with file's help.
if [[ "$mode" == package || "$mode" == test ]]; then
    packages+=(dpkg-dev file)
fi
if [[ "$mode" == test ]]; then
    packages+=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-dev xvfb xauth xdotool x11-apps)
    # End-to-end tests: window information, a window manager (as desktops have one).
    packages+=(x11-utils openbox)
    # The editor's links through X's clipboard.
    packages+=(xclip)
    # Checks that the level files match their sources.
    packages+=(python3)
    # Checks of the Debian package: validators of its desktop data, the manual page.
    packages+=(desktop-file-utils appstream groff-base)
    # The web build and its test in headless Chromium through the DevTools protocol.
    packages+=(emscripten chromium python3-websocket)
    # The Windows build, cross-compiled with MinGW-w64 and tested under Wine; GoogleTest's
    # sources for the unit tests built with the cross compiler; zip for the players' archive.
    packages+=(g++-mingw-w64-x86-64-posix wine64 googletest zip)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo_cmd=()
[[ $(id -u) -ne 0 ]] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
