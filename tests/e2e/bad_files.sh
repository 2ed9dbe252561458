#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Bad files in the game folder: empty, garbage, huge and cut-short level files, broken and
# oversized pictures, sounds that are text, a high score file of junk. The game still shows
# its menu, plays through the bad levels, loses a game without a result for the list, and
# quits through the menu with exit code 0, leaving the high score file as it found it (no
# entry was added, so there is nothing to write).
source "$(dirname "$0")/lib.sh"

e2e_start_xvfb 800x600
folder=$(e2e_game_folder)
data=$folder/Data
sprites=$folder/Sprites

# Deterministic junk: n bytes from a small linear congruential generator, leaving out the
# bytes given as octal escapes in $2 (e.g. the digits, so no numbers hide in it).
junk() {
    local n=$1 skip=${2:-} seed=12345 out="" i b
    for ((i = 0; i < n; ++i)); do
        seed=$(((seed * 1103515245 + 12345) & 0x7FFFFFFF))
        b=$(((seed >> 16) & 255))
        printf -v b '\\%03o' "$b"
        [[ -n $skip && $skip == *"$b"* ]] && continue
        out+=$b
    done
    # shellcheck disable=SC2059 # the format holds nothing but octal escapes
    printf "$out"
}

# Level 1 empty: complete at once. Level 2 junk. Level 3 far too large, with a negative
# monster count and no collectibles. Level 4 cut short in the middle of its cells, with an
# apple in it, so play stays there; its two monsters have no coordinates.
: >"$data/l01.dat"
junk 3000 >"$data/l02.dat"
printf '5,5\r\n100000,100000\r\n-3\r\n1,1,1,1,10,0,0,0\r\n' >"$data/l03.dat"
printf '3,3\r\n10,10\r\n2\r\n1,1,30,1,1,1,1,1,1,1\r\n1,1,1,1,1' >"$data/l04.dat"

# Pictures: cut short (in the pixels, in the header, nothing at all), one of 4000 x 4000
# pixels, one whose header claims 30000 x 30000 over 40 x 40 pixels of data, one whose
# pixel data would start far beyond its end.
head -c 1000 "$E2E_SOURCE/Sprites/Sand.bmp" >"$sprites/Sand.bmp"
head -c 20 "$E2E_SOURCE/Sprites/mauer01.bmp" >"$sprites/mauer01.bmp"
: >"$sprites/Monster1.bmp"
# A 32-bit little-endian number as four bytes.
le32() {
    local i
    for i in 0 1 2 3; do printf '%b' "\\0$(printf %03o $(($1 >> 8 * i & 255)))"; done
}
{
    printf 'BM'
    le32 $((54 + 4000 * 4000 * 3))
    le32 0
    le32 54
    le32 40
    le32 4000
    le32 4000
    printf '\001\000\030\000'
    le32 0
    le32 $((4000 * 4000 * 3))
    le32 2835
    le32 2835
    le32 0
    le32 0
    head -c $((4000 * 4000 * 3)) /dev/zero | tr '\000' '\177'
} >"$sprites/Stein.bmp"
{
    head -c 18 "$E2E_SOURCE/Sprites/apfel.bmp"
    le32 30000
    le32 30000
    tail -c +27 "$E2E_SOURCE/Sprites/apfel.bmp"
} >"$sprites/apfel.bmp"
{
    head -c 10 "$E2E_SOURCE/Sprites/ExtraL.bmp"
    le32 $((0xFFFFFFF0))
    tail -c +15 "$E2E_SOURCE/Sprites/ExtraL.bmp"
} >"$sprites/ExtraL.bmp"

# Sounds that are text; a high score file of junk (without digits or minus signs, so that
# no score in it can let a game of 0 points into the list).
for wav in "$folder"/Wave/*.wav; do echo "this is not a sound" >"$wav"; done
junk 2000 '\055\060\061\062\063\064\065\066\067\070\071' >"$data/High.dat"
cp "$data/High.dat" "$E2E_TMP/High.junk"

e2e_start "$folder"
e2e_wait_window
e2e_wait_text 36 40 "SOUND EIN" "the menu"
e2e_expect_text 30 40 "SPIEL BEENDEN"
e2e_expect_text 27 40 "SPIEL STARTEN STUFE: 1"
e2e_expect_bmp 90 80 "$sprites/Vstein.bmp" "a title block"
e2e_expect_rect 260 160 251 1 00006E "the high score frame"
for row in {14..23}; do e2e_expect_text "$row" 55 "     0" "0 points in row $row"; done

# A game: levels 1 to 3 end at once, level 4 stays (it has an apple). Esc twice ends it;
# with 0 points it goes back to the menu without the name entry.
e2e_hold_key Return
e2e_wait_text 36 52 "STUFE:   4" "play on level 4"
e2e_expect_text 36 30 "LEBEN:  2"
e2e_hold_key Escape
e2e_wait_text 36 30 "LEBEN:  1" "one life left after Esc"
e2e_hold_key Escape
E2E_TIMEOUT=30 e2e_wait_text 36 40 "SOUND EIN" "the menu after the game"
e2e_expect_text 30 40 "SPIEL BEENDEN"

# Quit through "SPIEL BEENDEN": the list is as it was read, so the file stays as it is.
e2e_tap_until Down "the marker at entry 2" e2e_bmp_is 300 466 "$sprites/Vstein.bmp"
e2e_hold_key Return
e2e_expect_exit 0
cmp -s "$data/High.dat" "$E2E_TMP/High.junk" || e2e_fail "quitting rewrote the unchanged list"
grep -qiE 'sanitizer|runtime error|segmentation|abort' "$E2E_GAME_OUT.err" &&
    e2e_fail "memory or runtime errors reported"
echo "bad_files: ok"
