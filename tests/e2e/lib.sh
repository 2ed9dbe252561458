# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Helpers for end-to-end tests: the real game under Xvfb, keys from xdotool, pixels from
# xwd screenshots. Source it from a test script:
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_start_xvfb 800x600
#   e2e_start "$(e2e_game_folder)"
#   e2e_wait_window
#   e2e_wait_rect 0 0 800 600 000000 "black page"
#   e2e_key Escape
#   e2e_expect_exit 0
#
# Every wait has a timeout, so a hung game fails the test instead of hanging it; Xvfb, the
# game and the temporary folder are cleaned up on exit (E2E_KEEP=1 keeps the folder).
# File descriptor 9 is a test's lock (tests/package/deb.sh): the programs started here do not
# get it, so that one left behind by a killed test does not hold the lock for ever.
# Positions are screen pixels; with Xvfb at 800x600 they are page pixels, at 1600x1200
# page pixel (x, y) covers screen pixels (2x, 2y) .. (2x + 1, 2y + 1).

set -euo pipefail

E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
E2E_SOURCE=${E2E_SOURCE:-$(cd "$E2E_HERE/../.." && pwd)}
E2E_BUILD=${E2E_BUILD:-$E2E_SOURCE/build}
E2E_GAME=${E2E_GAME:-$E2E_BUILD/graboglumps}
# A command the game runs under, word by word (the Windows build: Wine, see tools/wine_run.sh).
E2E_RUNNER=${E2E_RUNNER:-}
E2E_TIMEOUT=${E2E_TIMEOUT:-15}          # seconds for any one wait
E2E_GAME_TIMEOUT=${E2E_GAME_TIMEOUT:-90} # a game run is killed after this
E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/grabo_e2e.XXXXXX")
E2E_XVFB_PID=""
E2E_WM_PID=""
E2E_GAME_PID=""
E2E_GAME_OUT=""
E2E_WINDOW=""
E2E_SHOT=""
E2E_RUN=0

# No sound card is needed; the dummy driver still takes the game's sounds.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

e2e_cleanup() {
    local status=$?
    if [[ -n $E2E_GAME_PID ]] && kill -0 "$E2E_GAME_PID" 2>/dev/null; then
        kill "$E2E_GAME_PID" 2>/dev/null || true
        wait "$E2E_GAME_PID" 2>/dev/null || true
    fi
    e2e_stop_xvfb
    if [[ ${E2E_KEEP:-0} == 1 || $status -ne 0 ]]; then
        echo "e2e: files kept in $E2E_TMP" >&2
    else
        rm -rf "$E2E_TMP"
    fi
}
trap e2e_cleanup EXIT

e2e_log() { echo "e2e: $*" >&2; }

# Fails the test, showing the game's output.
e2e_fail() {
    echo "FAIL: $*" >&2
    if [[ -n $E2E_GAME_OUT ]]; then
        echo "--- game stdout (last lines)" >&2
        tail -n 30 "$E2E_GAME_OUT.out" >&2 2>/dev/null || true
        echo "--- game stderr (last lines)" >&2
        tail -n 30 "$E2E_GAME_OUT.err" >&2 2>/dev/null || true
    fi
    exit 1
}

# Polls a command until it succeeds, for at most E2E_TIMEOUT seconds (or $1 when it is a
# number followed by --).
e2e_wait_for() {
    local limit=$E2E_TIMEOUT
    if [[ $# -ge 2 && $2 == -- ]]; then
        limit=$1
        shift 2
    fi
    local deadline=$((SECONDS + limit))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# Starts Xvfb on a free display (size WxH, default 800x600; E2E_DEPTH bits per pixel, default
# 24) with a white root window, so that anything the game shows stands out, and exports
# DISPLAY. Then a window manager, as E2E_WM says:
#   openbox (the default)  grants full screen as desktops do;
#   none                   none at all, as on a kiosk or an arcade cabinet that runs the game
#                          alone: the game must cover the screen itself;
#   plain                  one that lets windows map, move and size themselves but ignores
#                          requests for full screen (tests/e2e/x_plain_wm.cpp);
#   fixed                  one that ignores those too: windows stay as they were mapped.
e2e_start_xvfb() {
    e2e_stop_xvfb
    local size=${1:-800x600}
    local fdfile=$E2E_TMP/xvfb.display
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 "${size}x${E2E_DEPTH:-24}" -nolisten tcp -noreset -wr \
        3>"$fdfile" >"$E2E_TMP/xvfb.log" 2>&1 9>&- &
    E2E_XVFB_PID=$!
    e2e_wait_for test -s "$fdfile" || e2e_fail "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$fdfile")"
    e2e_wait_for xdotool getdisplaygeometry >/dev/null 2>&1 || e2e_fail "Xvfb $DISPLAY not answering"
    local wm=${E2E_WM:-openbox}
    if [[ $wm == openbox ]] && command -v openbox >/dev/null; then
        openbox --sm-disable >"$E2E_TMP/wm.log" 2>&1 9>&- &
        E2E_WM_PID=$!
        e2e_wait_for bash -c "xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'" ||
            e2e_fail "openbox did not start: $(cat "$E2E_TMP/wm.log")"
    elif [[ $wm == plain || $wm == fixed ]]; then
        : >"$E2E_TMP/wm.log"
        local option=()
        [[ $wm == plain ]] || option=(--fixed)
        "$E2E_BUILD/tools/x_plain_wm" "${option[@]}" >"$E2E_TMP/wm.log" 2>&1 9>&- &
        E2E_WM_PID=$!
        e2e_wait_for grep -qx ready "$E2E_TMP/wm.log" ||
            e2e_fail "x_plain_wm did not start: $(cat "$E2E_TMP/wm.log")"
    else
        wm=none
    fi
    e2e_log "Xvfb $size on $DISPLAY, window manager: $wm"
}

# Ends the window manager and Xvfb (to start another screen size).
e2e_stop_xvfb() {
    if [[ -n $E2E_WM_PID ]]; then
        kill "$E2E_WM_PID" 2>/dev/null || true
        wait "$E2E_WM_PID" 2>/dev/null || true
        E2E_WM_PID=""
    fi
    if [[ -n $E2E_XVFB_PID ]]; then
        kill "$E2E_XVFB_PID" 2>/dev/null || true
        wait "$E2E_XVFB_PID" 2>/dev/null || true
        E2E_XVFB_PID=""
    fi
}

# Makes a temporary copy of the game folder (Data, Sprites, Wave; missing ones are created
# empty) and prints its path.
e2e_game_folder() {
    local dir
    dir=$(mktemp -d "$E2E_TMP/game.XXXXXX")
    local sub
    for sub in Data Sprites Wave; do
        if [[ -d $E2E_SOURCE/$sub ]]; then
            cp -R "$E2E_SOURCE/$sub" "$dir/"
        else
            mkdir -p "$dir/$sub"
        fi
    done
    rm -f "$dir/Data/High.dat"
    echo "$dir"
}

# Starts a program (default: the game) in a folder, in the background, under a timeout,
# with the arguments that follow the program. Its stdout and stderr go to $E2E_GAME_OUT.out /
# .err. A program named in E2E_RUNNER_FOR (the Windows build's editor) runs under E2E_RUNNER
# too.
e2e_start() {
    local dir=$1
    local program=${2:-$E2E_GAME}
    shift $(($# >= 2 ? 2 : 1))
    [[ -x $program ]] || e2e_fail "not built: $program"
    local runner=()
    [[ $program != "$E2E_GAME" && $program != "${E2E_RUNNER_FOR:-}" ]] ||
        read -r -a runner <<<"$E2E_RUNNER"
    E2E_GAME_OUT=$E2E_TMP/run$((++E2E_RUN))
    E2E_WINDOW=""
    (cd "$dir" && exec timeout -k 2 "$E2E_GAME_TIMEOUT" "${runner[@]}" "$program" "$@" \
        >"$E2E_GAME_OUT.out" 2>"$E2E_GAME_OUT.err") 9>&- &
    E2E_GAME_PID=$!
}

# Waits for the game's window and remembers its id in E2E_WINDOW.
e2e_wait_window() {
    E2E_WINDOW=$(timeout "$E2E_TIMEOUT" xdotool search --sync --onlyvisible --name '^GRABOGLUMPS$' \
        2>/dev/null | head -n 1) || true
    if [[ -z $E2E_WINDOW ]]; then
        xwininfo -root -tree 2>&1 | grep -v 'has no name' | head -n 20 >&2 || true
        kill -0 "$E2E_GAME_PID" 2>/dev/null && e2e_log "the program is running" >&2
        e2e_fail "no GRABOGLUMPS window within ${E2E_TIMEOUT}s"
    fi
    # Keys go to the focused window, and gaining the focus releases every key in the game,
    # which SDL reports some 0.2 s after X does: send nothing before that has passed.
    e2e_wait_for bash -c "[[ \$(xdotool getwindowfocus 2>/dev/null) == $E2E_WINDOW ]]" ||
        e2e_fail "the window did not get the keyboard focus"
    sleep 0.5
}

# Prints the window's drawing area on the screen as "X Y W H" (xwininfo: xdotool counts a
# window manager's frame twice).
e2e_window_geometry() {
    timeout "$E2E_TIMEOUT" xwininfo -id "$E2E_WINDOW" | awk -F: '
        /Absolute upper-left X/ {x = $2} /Absolute upper-left Y/ {y = $2}
        /^ *Width/ {w = $2} /^ *Height/ {h = $2}
        END {printf "%d %d %d %d\n", x, y, w, h}'
}

# Succeeds when the window's drawing area is W x H pixels; e2e_wait_for it after a change.
e2e_window_size_is() {
    local x y w h
    read -r x y w h <<<"$(e2e_window_geometry)"
    [[ $w == "$1" && $h == "$2" ]]
}

# Keys by X keysym names (Escape, Return, Right, KP_Up, shift+a, alt+Return ...), sent to
# the window that has the keyboard focus, as a real keyboard would.
e2e_key() { timeout "$E2E_TIMEOUT" xdotool key --delay 40 "$@"; }
e2e_keydown() { timeout "$E2E_TIMEOUT" xdotool keydown "$@"; }
e2e_keyup() { timeout "$E2E_TIMEOUT" xdotool keyup "$@"; }
e2e_type() { timeout "$E2E_TIMEOUT" xdotool type --delay 60 "$1"; }
e2e_mouse_move() { timeout "$E2E_TIMEOUT" xdotool mousemove_relative -- "$1" "$2"; }
e2e_click() { timeout "$E2E_TIMEOUT" xdotool click "${1:-1}"; }

# Holds a key for a while (default 0.3 s). The game looks at held keys only every 0.1 s and
# keeps a short tap for 0.15 s, so a tap can be missed when the game is slow to look;
# holding is safe where repeating the key's action does no harm.
e2e_hold_key() {
    e2e_keydown "$1"
    sleep "${2:-0.3}"
    e2e_keyup "$1"
}

# Taps a key and waits until a command succeeds on a screenshot; taps again, up to three
# times, when it does not within 3 s (for keys whose action must not repeat).
e2e_tap_until() {
    local key=$1 why=$2 _
    shift 2
    for _ in 1 2 3; do
        e2e_key "$key"
        e2e_screen_within 3 "$@" && return 0
        e2e_log "$key: no effect yet, tapping again"
    done
    e2e_fail "$why: not seen after three taps of $key"
}

# Asks the window to close, as a window manager's close button does.
e2e_close_window() {
    timeout "$E2E_TIMEOUT" "$E2E_BUILD/tools/x_close_window" "$E2E_WINDOW" ||
        e2e_fail "could not send the close request"
}

# Takes a screenshot of the whole screen into $E2E_SHOT.
e2e_screenshot() {
    E2E_SHOT=$E2E_TMP/shot$((++E2E_RUN)).xwd
    timeout "$E2E_TIMEOUT" xwd -root -silent -out "$E2E_SHOT" || e2e_fail "xwd failed"
}

# The colour RRGGBB at (x, y) of the latest screenshot.
e2e_pixel() { "$E2E_BUILD/tools/xwd_pixel" "$E2E_SHOT" "$1" "$2"; }

# Succeeds when every pixel of the rectangle has the colour, in the latest screenshot.
e2e_rect_is() { "$E2E_BUILD/tools/xwd_pixel" "$E2E_SHOT" "$1" "$2" "$3" "$4" "$5" >/dev/null; }

# Fails the test unless the rectangle (x y w h) has the colour in the latest screenshot.
e2e_expect_rect() {
    local why
    why=$("$E2E_BUILD/tools/xwd_pixel" "$E2E_SHOT" "$1" "$2" "$3" "$4" "$5") ||
        e2e_fail "${6:-rectangle $1 $2 $3 $4}: want $5, $why"
}

# Takes screenshots until the rectangle has the colour (the game draws when it is ready).
e2e_wait_rect() {
    e2e_screen_within "$E2E_TIMEOUT" e2e_rect_is "$1" "$2" "$3" "$4" "$5" || e2e_expect_rect "$@"
}

# Takes screenshots until the command succeeds on the latest one; fails the test with the
# message when it does not within E2E_TIMEOUT seconds.
e2e_wait_screen() {
    local why=$1
    shift
    e2e_screen_within "$E2E_TIMEOUT" "$@" || e2e_fail "$why: not seen within ${E2E_TIMEOUT}s"
}

# Takes screenshots until the command succeeds on one, for at most the given seconds;
# fails (returns 1) without ending the test.
e2e_screen_within() {
    local deadline=$((SECONDS + $1))
    shift
    while :; do
        e2e_screenshot
        "$@" && return 0
        ((SECONDS < deadline)) || return 1
        sleep 0.2
    done
}

# How many pixels of the rectangle (x y w h) have the colour, in the latest screenshot.
e2e_count() { "$E2E_BUILD/tools/xwd_pixel" "$E2E_SHOT" "$1" "$2" "$3" "$4" count "$5"; }

# Succeeds when the latest screenshot shows the BMP file with its top-left corner at (x, y).
e2e_bmp_is() { "$E2E_BUILD/tools/xwd_pixel" "$E2E_SHOT" "$1" "$2" bmp "$3" >/dev/null; }

# Fails the test unless the latest screenshot shows the BMP file at (x, y).
e2e_expect_bmp() {
    local why
    why=$("$E2E_BUILD/tools/xwd_pixel" "$E2E_SHOT" "$1" "$2" bmp "$3") ||
        e2e_fail "${4:-picture $3 at $1 $2}: $why"
}

# Succeeds when the latest screenshot shows the text in the game's font, white on black,
# from text row and column (both from 1, 8 x 16 pixel cells) on.
e2e_text_is() {
    "$E2E_BUILD/tools/xwd_pixel" "$E2E_SHOT" $((($2 - 1) * 8)) $((($1 - 1) * 16)) text "$3" >/dev/null
}

# Fails the test unless the latest screenshot shows the text at text row and column.
e2e_expect_text() {
    local why
    why=$("$E2E_BUILD/tools/xwd_pixel" "$E2E_SHOT" $((($2 - 1) * 8)) $((($1 - 1) * 16)) text "$3") ||
        e2e_fail "${4:-text '$3' at row $1, column $2}: $why"
}

# Takes screenshots until the text stands at text row and column.
e2e_wait_text() { e2e_wait_screen "${4:-text '$3' at row $1, column $2}" e2e_text_is "$1" "$2" "$3"; }

# Waits for a line of the program's stdout matching the extended regex (anchored).
e2e_wait_output() {
    e2e_wait_for grep -qxE "$1" "$E2E_GAME_OUT.out" ||
        e2e_fail "no output line matching '$1' within ${E2E_TIMEOUT}s"
}

# Fails if a line matching the regex has appeared on stdout.
e2e_expect_no_output() {
    if grep -qxE "$1" "$E2E_GAME_OUT.out"; then e2e_fail "unexpected output line matching '$1'"; fi
}

# Waits for the program to end and checks its exit code.
e2e_expect_exit() {
    local want=$1
    local pid=$E2E_GAME_PID
    touch "$E2E_TMP/waiting.$pid"
    # A watchdog ends a program that does not end by itself.
    (sleep "$E2E_TIMEOUT" && [[ -e $E2E_TMP/waiting.$pid ]] && touch "$E2E_TMP/hung.$pid" &&
        kill "$pid") >/dev/null 2>&1 9>&- &
    local watchdog=$!
    local rc=0
    wait "$pid" || rc=$?
    rm -f "$E2E_TMP/waiting.$pid"
    kill "$watchdog" 2>/dev/null || true
    wait "$watchdog" 2>/dev/null || true
    E2E_GAME_PID=""
    [[ ! -e $E2E_TMP/hung.$pid ]] || e2e_fail "still running ${E2E_TIMEOUT}s after it should have ended"
    [[ $rc == "$want" ]] || e2e_fail "exit code $rc, want $want"
}
