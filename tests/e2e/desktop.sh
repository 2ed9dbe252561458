#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The desktop host's ways out of dead ends: SIGTERM and SIGINT end the game at once, with and
# without a display, leaving the high score list alone; a depth-16 screen shows the menu (the
# renderer's path); the pointer is given back when the focus leaves and taken again by a
# click; without relative pointer mode the real pointer follows the game's; a sound device
# missing at start or pulled out is opened again when one appears.
source "$(dirname "$0")/lib.sh"
probe=$E2E_BUILD/tools/host_probe
folder=$(e2e_game_folder)
high=$folder/Data/High.dat
{
    printf '"Keeper"\r\n50\r\n'
    for _ in {2..10}; do printf '""\r\n0\r\n'; done
} >"$high"
cp "$high" "$E2E_TMP/High.before"
touch -d '2001-01-01' "$high"

# Sends the signal to the game (the child of the timeout that e2e_start runs it under).
signal_game() {
    local pid
    pid=$(pgrep -P "$E2E_GAME_PID") || e2e_fail "the game is not running"
    kill -s "$1" "$pid"
}
expect_high_untouched() {
    cmp -s "$high" "$E2E_TMP/High.before" || e2e_fail "High.dat changed: $(od -c "$high" | head -3)"
    [[ $(stat -c %Y "$high") == $(date -d '2001-01-01' +%s) ]] || e2e_fail "High.dat was written"
}

# --- no display: the game runs on blind, and a signal ends it
unset DISPLAY WAYLAND_DISPLAY
for sig in TERM INT; do
    e2e_start "$folder"
    e2e_wait_for grep -q "no display" "$E2E_GAME_OUT.err" || e2e_fail "no 'no display' message"
    sleep 0.5
    signal_game "$sig"
    e2e_expect_exit $((128 + $(kill -l "$sig")))
    expect_high_untouched
done

# --- depth 16: no 32-bit window surface, the page goes through the renderer; signals
E2E_DEPTH=16 e2e_start_xvfb 800x600
for sig in TERM INT; do
    e2e_start "$folder"
    e2e_wait_window
    e2e_wait_text 36 40 "SOUND EIN" "the menu at depth 16"
    e2e_expect_text 14 37 "Keeper" "the high score list at depth 16"
    signal_game "$sig"
    e2e_expect_exit $((128 + $(kill -l "$sig")))
    expect_high_untouched
done

# --- the pointer in a window: held while the window has the focus, given back when it
# leaves, taken again by a click into the window
e2e_start_xvfb 1024x768
pointer_at() { [[ $(xdotool getmouselocation --shell | head -n 2 | tr '\n' ' ') == "X=$1 Y=$2 " ]]; }
pointer_inside() {
    local x y wx wy ww wh
    eval "$(xdotool getmouselocation --shell | head -n 2)"
    x=$X y=$Y
    read -r wx wy ww wh <<<"$(e2e_window_geometry)"
    ((x >= wx && x < wx + ww && y >= wy && y < wy + wh))
}
e2e_start "$folder" "$probe"
e2e_wait_window
e2e_wait_output ready
e2e_key alt+Return
e2e_wait_for e2e_window_size_is 800 600 || e2e_fail "no window: $(e2e_window_geometry)"
read -r wx wy _ _ <<<"$(e2e_window_geometry)"
((wx > 0 && wy > 0)) || e2e_fail "the window leaves no room around it: $wx $wy"
xdotool mousemove 1 1
pointer_inside || e2e_fail "the pointer left the focused window: $(xdotool getmouselocation)"

xlogo -geometry 100x100+0+0 2>/dev/null &
other=$!
other_window=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --class xlogo | head -n 1)
xdotool windowactivate --sync "$other_window"
e2e_wait_output "mouse -1 -1 -1"
xdotool mousemove 1 1
e2e_wait_for pointer_at 1 1 || e2e_fail "the pointer is still held: $(xdotool getmouselocation)"
kill "$other"
wait "$other" 2>/dev/null || true
# The focus back (as by Alt+Tab): the pointer stays free until a click into the window.
xdotool windowactivate --sync "$E2E_WINDOW"
e2e_wait_for bash -c "[[ \$(xdotool getwindowfocus) == $E2E_WINDOW ]]" || e2e_fail "no focus back"
sleep 0.3
xdotool mousemove 2 2
e2e_wait_for pointer_at 2 2 || e2e_fail "the pointer was taken without a click: $(xdotool getmouselocation)"

clicks=$(grep -c " 1$" "$E2E_GAME_OUT.out" || true)
xdotool mousemove $((wx + 400)) $((wy + 300))
e2e_click 1
e2e_wait_for bash -c "[[ \$(xdotool getwindowfocus) == $E2E_WINDOW ]]" || e2e_fail "no focus after the click"
e2e_wait_for bash -c "xdotool mousemove 1 1; ! { $(declare -f pointer_at); pointer_at 1 1; }" ||
    e2e_fail "the click did not take the pointer: $(xdotool getmouselocation)"
[[ $(grep -c " 1$" "$E2E_GAME_OUT.out" || true) == "$clicks" ]] || e2e_fail "the game saw the click that took the pointer"
e2e_close_window
e2e_expect_exit 0

# --- without relative pointer mode the game's placements move the real pointer
e2e_start_xvfb 1600x1200
GRABO_RELATIVE=0 e2e_start "$folder" "$probe"
e2e_wait_window
e2e_wait_output ready
e2e_type c
e2e_wait_for pointer_at 801 601 || e2e_fail "the pointer not at the page's centre: $(xdotool getmouselocation)"
xdotool mousemove 900 640
e2e_wait_output "mouse 450 320 0"
e2e_type c
e2e_wait_output "mouse 400 300 0"
e2e_wait_for pointer_at 801 601 || e2e_fail "the pointer not back at the centre: $(xdotool getmouselocation)"
xdotool mousemove 1599 601
e2e_wait_output "mouse 799 300 0"
e2e_type q
e2e_expect_exit 5

# --- sound: the device (SDL's disk driver, writing into a file) missing at start, then
# there, then pulled out, then back
e2e_start_xvfb 800x600
sound=$E2E_TMP/sound
has_sound() { [[ -s $sound/out.raw && $(tr -d '\000' <"$sound/out.raw" | head -c 1 | wc -c) == 1 ]]; }
beep_until_heard() {
    local _
    for _ in 1 2 3 4 5; do
        e2e_type b
        e2e_wait_for 2 -- has_sound && return 0
    done
    e2e_fail "no sound in $sound/out.raw"
}
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=$sound/out.raw SDL_DISKAUDIODELAY=0 e2e_start "$folder" "$probe"
e2e_wait_window
e2e_wait_output ready
grep -q "no sound for now" "$E2E_GAME_OUT.err" || e2e_fail "no word of the missing device"
e2e_type b
e2e_wait_output "char 98"
mkdir "$sound"
e2e_type p
e2e_wait_output "char 112"
beep_until_heard
rm -r "$sound"
e2e_type u
e2e_wait_output "char 117"
e2e_type b
mkdir "$sound"
e2e_type p
beep_until_heard
e2e_type q
e2e_expect_exit 5
[[ $(grep -c "^graboglumps:" "$E2E_GAME_OUT.err") == 1 ]] || e2e_fail "more than one word on sound: $(cat "$E2E_GAME_OUT.err")"
echo "desktop: ok"
