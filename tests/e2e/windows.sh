#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# The Windows host under Wine (run through tools/wine_run.sh, which sets E2E_GAME and
# E2E_RUNNER), from the unpacked zip: found from another folder though its own folder's name
# is Cyrillic and the working folder has a Data folder of its own; full screen on a 1024 x
# 768 desktop with the page scaled to fill it, Alt+Enter to an 800 x 600 window showing the
# page pixel for pixel and back, the mouse as a relative control (a move down and a click
# choose "SPIEL BEENDEN", which ends with 0 and writes no list: nothing was added to it), Alt+F4 ending
# the game with 0 without writing the list, the program alone saying once, in a message box,
# that its files are missing, then playing on, and the window's size at a scale of 150 %;
# XInput there (Wine's, with no controller) and not there.
source "$(dirname "$0")/lib.sh"
[[ -n $E2E_RUNNER ]] || e2e_fail "run me through tools/wine_run.sh"

# Wine maps a Cyrillic file name to Linux only through a UTF-8 locale; its ANSI code page is
# then 1252, which has no Cyrillic letters.
export LC_ALL=C.UTF-8
e2e_start_xvfb 1024x768
# The zip as players get it, unpacked into a folder whose name the ANSI code page cannot
# hold; the game is started from another folder (as by a shortcut), which has a Data folder
# of its own, and finds its files beside the program.
zip=$(ls "$(dirname "$E2E_GAME")"/graboglumps-*-win64.zip) || e2e_fail "no zip beside $E2E_GAME"
python3 -m zipfile -e "$zip" "$E2E_TMP/Игры"
folder=$(echo "$E2E_TMP"/Игры/graboglumps-*-win64)
for f in graboglumps.exe graboglumps-editor.exe README.txt licenses/GPL-2.0-or-later.txt licenses/unifont.txt Data/l01.dat Data/l20.dat \
    Sprites/Vstein.bmp Wave/ping.wav; do
    [[ -f $folder/$f ]] || e2e_fail "not in the zip: $f"
done
[[ ! -e $folder/Data/High.dat ]] || e2e_fail "the zip holds a high score list"
E2E_GAME=$folder/graboglumps.exe
chmod +x "$E2E_GAME"  # (zip files keep no mode for Linux)
elsewhere=$E2E_TMP/elsewhere
mkdir -p "$elsewhere/Data"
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
[[ ! -e $high ]] || e2e_fail "quitting wrote the unchanged list: $(od -c "$high" | head -3)"
[[ -z $(ls -A "$elsewhere/Data") ]] || e2e_fail "wrote into the working folder's Data"
# Wine's XInput was there, with no controller.
if grep -q "no gamepads" "$E2E_GAME_OUT.err"; then e2e_fail "XInput was not loaded"; fi

# Alt+F4 ends the game with 0 and leaves the list alone.
touch -d '2001-01-01' "$high"
e2e_start "$folder"
e2e_wait_window
e2e_wait_rect 333 205 1 290 00006E "the menu"
e2e_key alt+F4
e2e_expect_exit 0
[[ $(stat -c %Y "$high") == $(date -d '2001-01-01' +%s) ]] || e2e_fail "Alt+F4 wrote Data/High.dat"

# The program alone (as when started straight from inside the zip): a message box names its
# folder; once it is closed the game plays on with what it has (Esc in the menu ends it).
alone=$E2E_TMP/alone
mkdir -p "$alone"
cp "$E2E_GAME" "$alone/"
E2E_GAME=$alone/graboglumps.exe
e2e_start "$elsewhere"
e2e_wait_window
read -r _ _ bw bh <<<"$(e2e_window_geometry)"
((bw < 1024 && bh < 768)) || e2e_fail "no message box but a window of $bw x $bh"
said="are not in Z:${alone//\//\\}"
e2e_wait_for grep -qF "$said" "$E2E_GAME_OUT.err" || e2e_fail "stderr does not name the folder"
box=$E2E_WINDOW
e2e_key Return
box_gone() { ! xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; }
e2e_wait_for box_gone || e2e_fail "the message box stays"
e2e_wait_window
e2e_wait_for e2e_window_size_is 1024 768 || e2e_fail "no full screen game after the box"
e2e_key Escape
e2e_expect_exit 0
[[ $(grep -cF "$said" "$E2E_GAME_OUT.err") == 1 ]] || e2e_fail "said more than once"

# At a scale setting of 150 % (144 dots per inch) the window keeps the page's look: as large
# as the desktop allows up to 1200 x 900, in the page's aspect. Without XInput's DLLs the
# game says once that it has no gamepads, and plays on.
"$WINE" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
E2E_GAME=$folder/graboglumps.exe
WINEDLLOVERRIDES="$WINEDLLOVERRIDES;xinput1_4,xinput9_1_0=d" e2e_start "$folder"
e2e_wait_window
e2e_key alt+Return
scaled_window() {
    local w h
    read -r _ _ w h <<<"$(e2e_window_geometry)"
    ((w > 800 && h > 600 && w <= 1024 && h <= 768 && w * 3 - h * 4 <= 4 && h * 4 - w * 3 <= 4))
}
e2e_wait_for scaled_window || e2e_fail "no scaled window at 150 %: $(e2e_window_geometry)"
e2e_key Escape
e2e_expect_exit 0
[[ $(grep -c "no gamepads" "$E2E_GAME_OUT.err") == 1 ]] || e2e_fail "no word of the missing XInput"
echo "windows: ok"
