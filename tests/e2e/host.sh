#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The SDL host end to end, with the probe program (tests/e2e/host_probe.cpp): its test
# picture shown full screen and scaled (whole multiples and sharp fractions), keys and typed
# text as the game's input calls see them, the pointer, Alt+Enter, and the close request.
source "$(dirname "$0")/lib.sh"
probe=$E2E_BUILD/tools/host_probe

# Checks the test picture at scale s with the page's top-left at screen (x0, y0).
expect_test_picture() {
    local x0=$1 y0=$2 s=$3
    # The far corner first: a picture still laid out for another size never matches it.
    e2e_wait_rect $((x0 + 760 * s)) $((y0 + 560 * s)) $((40 * s)) $((40 * s)) FFFFFF "white corner"
    e2e_expect_rect "$x0" "$y0" $((40 * s)) $((40 * s)) FF0000 "red top-left corner"
    e2e_expect_rect $((x0 + 760 * s)) "$y0" $((40 * s)) $((40 * s)) 00FF00 "green top-right corner"
    e2e_expect_rect "$x0" $((y0 + 560 * s)) $((40 * s)) $((40 * s)) 0000FF "blue bottom-left corner"
    e2e_expect_rect $((x0 + 380 * s)) $((y0 + 280 * s)) $((40 * s)) $((40 * s)) 000065 \
        "block with alpha 0 (alpha must not show)"
    e2e_expect_rect $((x0 + 201 * s)) $((y0 + 151 * s)) "$s" "$s" FFFF00 "single pixel"
    e2e_expect_rect $((x0 + 200 * s)) $((y0 + 150 * s)) $((3 * s)) "$s" 000000 "above the pixel"
    e2e_expect_rect $((x0 + 200 * s)) $((y0 + 152 * s)) $((3 * s)) "$s" 000000 "below the pixel"
    e2e_expect_rect $((x0 + 40 * s)) "$y0" $((720 * s)) $((40 * s)) 000000 "top edge between corners"
}

# --- 800 x 600: scale 1, keys, text, pointer, own exit
e2e_start_xvfb 800x600
# The letters typed below that the server's keymap lacks get keys of their own, as on a
# German keyboard. (Else xdotool lends a spare key to each while typing and takes it back at
# once; a program that looks the key up after that, as a loaded machine makes it, finds no
# letter on it.)
mapfile -t spare < <(xmodmap -pke | awk 'NF == 3 && $2 > 200 {print $2}' | tail -n 2)
[[ ${#spare[@]} == 2 ]] || e2e_fail "no two spare keys in the keymap: $(xmodmap -pke | tail -n 5)"
xmodmap -e "keycode ${spare[0]} = adiaeresis Adiaeresis" -e "keycode ${spare[1]} = ssharp" ||
    e2e_fail "xmodmap could not map the spare keys ${spare[*]}"
folder=$(e2e_game_folder)
e2e_start "$folder" "$probe"
e2e_wait_window
e2e_wait_output ready
expect_test_picture 0 0 1

e2e_key Right
e2e_wait_output "up 77"
e2e_wait_output "ext 77"
e2e_wait_output "down 77"
# Both Shifts are code 42; the keypad's 8 without NumLock is cursor up, held and typed.
e2e_keydown Shift_R
e2e_wait_output "down 42"
e2e_key a
e2e_keyup Shift_R
e2e_wait_output "char 65"
e2e_wait_output "up 42"
e2e_key KP_Up
e2e_wait_output "down 72"
e2e_wait_output "ext 72"
# Typed text in code page 437; control keys typed as their characters.
e2e_type "äß"
e2e_wait_output "char 132"
e2e_wait_output "char 225"
e2e_key BackSpace Tab Escape F10 KP_Enter
for c in "char 8" "char 9" "char 27" "ext 68" "char 13" "down 1" "down 28"; do
    e2e_wait_output "$c"
done
# A held key stays held (auto-repeat does not release it) and repeats in the queue.
e2e_keydown Left
sleep 1.2
e2e_keyup Left
e2e_wait_output "up 75"
[[ $(grep -cx "ext 75" "$E2E_GAME_OUT.out") -ge 3 ]] || e2e_fail "held cursor left did not repeat"
[[ $(grep -cx "down 75" "$E2E_GAME_OUT.out") -eq 1 ]] || e2e_fail "held cursor left was released"

# The pointer: relative motion in page pixels; a quick click is still seen.
e2e_mouse_move 30 -12
e2e_wait_output "mouse 430 288 0"
e2e_click 1
e2e_wait_output "mouse 430 288 1"
e2e_wait_output "mouse 430 288 0"
# (c centres the pointer: the motion after it is sent once the probe has taken the c, or
# both could come in one reading and the centring undo the motion.)
e2e_type c
e2e_wait_output "char 99"
e2e_mouse_move 0 25
e2e_wait_output "mouse 400 325 0"

# Sounds without a sound card (SDL's dummy driver): a missing file gives the alert beep.
e2e_type sb
e2e_wait_output "char 98"
e2e_type q
e2e_expect_exit 5
e2e_wait_output "display 1"

# --- 1600 x 1200: the page at twice the size, pixels crisp, motion in page pixels
e2e_start_xvfb 1600x1200
e2e_start "$folder" "$probe"
e2e_wait_window
e2e_wait_output ready
expect_test_picture 0 0 2
e2e_mouse_move 60 0
e2e_wait_output "mouse 430 300 0"
e2e_type q
e2e_expect_exit 5

# --- 1920 x 1080: x1.8 drawn sharp, in the window's surface and through the renderer. The
# single pixel (201, 151) covers screen pixels 601.8 .. 603.6 across and 271.8 .. 273.6 down:
# one pure yellow pixel, its seams blended by their shares (0.2 and 0.6), black beyond.
e2e_start_xvfb 1920x1080
for renderer in 0 1; do
    GRABO_RENDERER=$renderer e2e_start "$folder" "$probe"
    e2e_wait_window
    e2e_wait_output ready
    e2e_wait_rect 1640 1040 40 40 FFFFFF "white corner at x1.8 (renderer $renderer)"
    e2e_expect_rect 240 0 40 40 FF0000 "red corner at x1.8"
    e2e_expect_rect 0 0 240 1080 000000 "black border"
    for at in "600 272 000000" "601 272 323200" "602 272 FFFF00" "603 272 999900" \
        "604 272 000000" "602 271 323200" "602 273 999900" "602 274 000000"; do
        read -r x y want <<<"$at"
        [[ $(e2e_pixel "$x" "$y") == "$want" ]] ||
            e2e_fail "pixel ($x, $y) is $(e2e_pixel "$x" "$y"), not $want (renderer $renderer)"
    done
    e2e_type q
    e2e_expect_exit 5
done

# --- 1024 x 768: letterboxed; Alt+Enter to a window and back; the close request
e2e_start_xvfb 1024x768
e2e_start "$folder" "$probe"
e2e_wait_window
e2e_wait_output ready
# 1x would leave most of the screen; the page is stretched to fit (x1.28), corners mapped.
e2e_wait_rect 0 0 40 40 FF0000 "red corner, stretched page"
e2e_expect_rect 984 728 40 40 FFFFFF "white corner, stretched page"
e2e_wait_for e2e_window_size_is 1024 768 || e2e_fail "not full screen: $(e2e_window_geometry)"
e2e_key alt+Return
e2e_wait_for e2e_window_size_is 800 600 ||
    e2e_fail "Alt+Enter did not give an 800x600 window: $(e2e_window_geometry)"
read -r wx wy _ _ <<<"$(e2e_window_geometry)"
expect_test_picture "$wx" "$wy" 1
e2e_key alt+Return
e2e_wait_for e2e_window_size_is 1024 768 ||
    e2e_fail "Alt+Enter did not go back to full screen: $(e2e_window_geometry)"
e2e_wait_rect 984 728 40 40 FFFFFF "white corner, full screen again"
e2e_expect_no_output "down 28"
e2e_close_window
e2e_expect_exit 0

# --- no display at all: the game runs on without one
e2e_stop_xvfb
unset DISPLAY WAYLAND_DISPLAY
e2e_start "$folder" "$probe"
e2e_wait_output "display 0"
e2e_wait_output ready
sleep 0.5
kill -0 "$E2E_GAME_PID" || e2e_fail "ended without a display"
echo "host: ok"
