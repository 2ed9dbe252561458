#!/usr/bin/env bash
# The Windows host under Wine (run through tools/wine_run.sh, which sets E2E_GAME and
# E2E_RUNNER), from the unpacked zip: full screen on a 1024 x 768 desktop with the page scaled to fill it, Alt+Enter
# to an 800 x 600 window showing the page pixel for pixel and back, the mouse as a relative
# control (a move down and a click choose "SPIEL BEENDEN", which writes the high score list
# and ends with 0), and Alt+F4 ending the game with 0 without writing the list.
source "$(dirname "$0")/lib.sh"
[[ -n $E2E_RUNNER ]] || e2e_fail "run me through tools/wine_run.sh"

e2e_start_xvfb 1024x768
# The zip as players get it, unpacked; the game is started from another folder (as by a
# shortcut) and finds its files beside the program.
zip=$(ls "$(dirname "$E2E_GAME")"/graboglumps-*-win64.zip) || e2e_fail "no zip beside $E2E_GAME"
python3 -m zipfile -e "$zip" "$E2E_TMP/unpacked"
folder=$(echo "$E2E_TMP"/unpacked/graboglumps-*-win64)
for f in graboglumps.exe README.txt licenses/GPL-2.0-or-later.txt licenses/unifont.txt \
    Data/l01.dat Data/l20.dat Sprites/Vstein.bmp Wave/ping.wav; do
    [[ -f $folder/$f ]] || e2e_fail "not in the zip: $f"
done
[[ ! -e $folder/Data/High.dat ]] || e2e_fail "the zip holds a high score list"
E2E_GAME=$folder/graboglumps.exe
chmod +x "$E2E_GAME"  # (zip files keep no mode for Linux)
elsewhere=$E2E_TMP/elsewhere
mkdir -p "$elsewhere"
sprites=$folder/Sprites
high=$folder/Data/High.dat

# Text at text row and column (from 1) of a page shown 1:1 with its top-left corner at (x, y).
text_at() { "$E2E_BUILD/tools/xwd_pixel" "$E2E_SHOT" $(($1 + ($4 - 1) * 8)) $(($2 + ($3 - 1) * 16)) text "$5" >/dev/null; }

e2e_start "$elsewhere"
e2e_wait_window
e2e_wait_for e2e_window_size_is 1024 768 || e2e_fail "not full screen: $(e2e_window_geometry)"
# At 1.28 output pixels per page pixel, output column 333 lies inside page column 260 (the
# frame's outer edge) and row 205 inside page row 160: unblended.
e2e_wait_rect 333 205 1 290 00006E "the frame's left edge, scaled"
e2e_expect_rect 333 205 300 1 00006E "the frame's top edge, scaled"
e2e_expect_rect 0 206 319 305 000000 "left of the frame, scaled"

# Alt+Enter: a window whose drawing area is the page, 1:1.
e2e_key alt+Return
e2e_wait_for e2e_window_size_is 800 600 || e2e_fail "no 800 x 600 window: $(e2e_window_geometry)"
read -r wx wy _ _ <<<"$(e2e_window_geometry)"
e2e_wait_screen "the menu 1:1 in the window" text_at "$wx" "$wy" 36 40 "SOUND EIN"
e2e_expect_bmp $((wx + 300)) $((wy + 418)) "$sprites/Vstein.bmp" "the marker 1:1 in the window"
e2e_key alt+Return
# (A window manager may take a moment to settle after two switches in a row.)
full_screen_settled() { e2e_window_size_is 1024 768 && sleep 1 && e2e_window_size_is 1024 768; }
e2e_wait_for full_screen_settled || e2e_fail "not full screen again: $(e2e_window_geometry)"
e2e_wait_rect 333 205 1 290 00006E "the frame scaled again"

# The mouse: 40 screen pixels down are 31 page pixels, past the menu's threshold of 10: the
# marker goes to entry 2 (gone from entry 1 at page y 418, output 535 to 547).
marker_left_entry_1() { e2e_rect_is 385 536 11 11 000000 && e2e_rect_is 333 205 1 290 00006E; }
e2e_mouse_move 0 40
e2e_wait_screen "the marker off entry 1, full screen" marker_left_entry_1
e2e_click 1
e2e_expect_exit 0
[[ $(tr -cd '\n' <"$high" | wc -c) == 20 && $(grep -c $'\r$' "$high") == 20 ]] ||
    e2e_fail "Data/High.dat is not 20 CR LF lines: $(od -c "$high" | head -3)"

# Alt+F4 ends the game with 0 and leaves the list alone.
touch -d '2001-01-01' "$high"
e2e_start "$folder"
e2e_wait_window
e2e_wait_rect 333 205 1 290 00006E "the menu"
e2e_key alt+F4
e2e_expect_exit 0
[[ $(stat -c %Y "$high") == $(date -d '2001-01-01' +%s) ]] || e2e_fail "Alt+F4 wrote Data/High.dat"
echo "windows: ok"
