#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The game on an X server without a window manager, as on a kiosk or an arcade cabinet that
# runs it alone: full screen covers the screen all the same, and the whole page shows, laid
# out for the window the game really has; Alt+Enter gives an 800 x 600 window in the middle
# and goes back. Also under window managers that ignore requests for full screen.
source "$(dirname "$0")/lib.sh"
folder=$(e2e_game_folder)
menu=$E2E_TMP/menu.xwd

# Succeeds when the rectangle (x y w h) of the latest screenshot shows the menu as the game
# lays it out for an output of w x h pixels.
menu_shown_in() { "$E2E_BUILD/tools/xwd_pixel" "$E2E_SHOT" "$1" "$2" "$3" "$4" page "$menu" >/dev/null; }

window_is() { [[ $(e2e_window_geometry) == "$*" ]]; }

# Fails the test unless the window's drawing area becomes "x y w h" within a few seconds.
expect_window() {
    local why=$1
    shift
    e2e_wait_for 5 -- window_is "$@" || e2e_fail "$why: the window is $(e2e_window_geometry), want $*"
}

# Waits until the rectangle shows the whole menu, and names what differs when it does not.
expect_menu_in() {
    local why=$1
    shift
    e2e_screen_within "$E2E_TIMEOUT" menu_shown_in "$@" ||
        e2e_fail "$why: $("$E2E_BUILD/tools/xwd_pixel" "$E2E_SHOT" "$@" page "$menu")"
}

# --- the menu at 800 x 600, page pixel for screen pixel: what the other sizes must show
E2E_WM=none e2e_start_xvfb 800x600
e2e_start "$folder"
e2e_wait_window
expect_window "full screen at 800 x 600" 0 0 800 600
e2e_wait_text 36 40 "SOUND EIN" "the menu's last entry"
e2e_expect_text 27 40 "SPIEL STARTEN STUFE: 1" "the menu's first entry"
cp "$E2E_SHOT" "$menu"
e2e_key Escape
e2e_expect_exit 0

# --- without a window manager: x1.8 and x1.28 over the whole screen, a window and back; in
# the window's surface and through the renderer (for OpenGL SDL makes the window anew)
for run in "1920x1080 0" "1024x768 0" "1024x768 1"; do
    read -r size renderer <<<"$run"
    w=${size%x*} h=${size#*x}
    at="at $size (renderer $renderer)"
    E2E_WM=none e2e_start_xvfb "$size"
    GRABO_RENDERER=$renderer e2e_start "$folder"
    e2e_wait_window
    expect_window "full screen $at" 0 0 "$w" "$h"
    expect_menu_in "the menu $at" 0 0 "$w" "$h"
    e2e_key alt+Return
    expect_window "Alt+Enter $at" $(((w - 800) / 2)) $(((h - 600) / 2)) 800 600
    expect_menu_in "the menu in a window $at" $(((w - 800) / 2)) $(((h - 600) / 2)) 800 600
    e2e_key alt+Return
    expect_window "Alt+Enter again $at" 0 0 "$w" "$h"
    expect_menu_in "the menu full screen again $at" 0 0 "$w" "$h"
    # Keys still reach the game: Esc in the menu ends it.
    e2e_key Escape
    e2e_expect_exit 0
done

# --- window managers that ignore requests for full screen: one that lets windows place
# themselves (the game covers the screen as without one), one that keeps them as they were
# mapped (SDL takes the window for the screen's size, but the page is laid out for the size
# it really has)
E2E_WM=plain e2e_start_xvfb 1024x768
e2e_start "$folder"
e2e_wait_window
expect_window "full screen under a plain window manager" 0 0 1024 768
expect_menu_in "the menu under a plain window manager" 0 0 1024 768
e2e_key Escape
e2e_expect_exit 0

E2E_WM=fixed e2e_start_xvfb 1920x1080
e2e_start "$folder"
e2e_wait_window
expect_window "full screen refused" 560 240 800 600
expect_menu_in "the menu in the window that stayed" 560 240 800 600
e2e_key Escape
e2e_expect_exit 0
echo "kiosk: ok"
