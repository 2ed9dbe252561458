#!/usr/bin/env bash
# The game starts under X in a copy of its folder, fills the screen, and ends with exit
# code 0 both by Esc and by a window close request.
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
folder=$(e2e_game_folder)
e2e_screenshot
e2e_expect_rect 0 0 800 600 FFFFFF "the empty screen before the game"

e2e_start "$folder"
e2e_wait_window
e2e_wait_for e2e_window_size_is 800 600 || e2e_fail "not full screen: $(e2e_window_geometry)"
# Xvfb's root is white; the game's page covers all of it. Once the menu lands, check its
# title and entries here instead of a plain black page.
e2e_wait_rect 0 0 800 600 000000 "the page on the whole screen"
e2e_key Escape
e2e_expect_exit 0

e2e_start "$folder"
e2e_wait_window
e2e_close_window
e2e_expect_exit 0
echo "smoke: ok"
