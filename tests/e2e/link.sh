#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# A level as a link, with the real editor program in a copy of the game folder.
# The command line: --link prints a shipped level's link, --from-link writes the same file
# back; a cut link and a missing file are refused with a message and a non-zero exit code,
# writing nothing. Then under X (unless E2E_LINK_CLI_ONLY=1): T shows the link and puts it
# on the clipboard, a link put on the clipboard by another program opens with Ctrl+V, and
# Ctrl+S stores it into the slot typed in.
# E2E_EDITOR names the program (default: the desktop build's); under Wine, E2E_RUNNER and
# E2E_RUNNER_FOR as for the other scripts.
source "$(dirname "$0")/lib.sh"

E2E_EDITOR=${E2E_EDITOR:-$E2E_BUILD/graboglumps-editor}
[[ -x $E2E_EDITOR ]] || e2e_fail "not built: $E2E_EDITOR"
runner=()
[[ $E2E_EDITOR != "${E2E_RUNNER_FOR:-}" ]] || read -r -a runner <<<"$E2E_RUNNER"
folder=$(e2e_game_folder)
# Under Wine the X server must be there before the first program: Wine's desktop keeps the
# display it was started with.
[[ ${E2E_LINK_CLI_ONLY:-0} == 1 ]] || e2e_start_xvfb 800x600

# The editor's command line in the game folder: stdout to $out, stderr to $err.
out=$E2E_TMP/cli.out
err=$E2E_TMP/cli.err
editor() {
    (cd "$folder" && timeout -k 2 "$E2E_GAME_TIMEOUT" "${runner[@]}" "$E2E_EDITOR" "$@" \
        >"$out" 2>"$err")
}
link_of() {
    editor --link "$@" || e2e_fail "--link $*: exit $? ($(cat "$err"))"
    tr -d '\r\n' <"$out"
}

for n in 01 13 20; do
    link=$(link_of "Data/l$n.dat" "Stufe $n")
    [[ $link == https://*/editor.html#1* ]] || e2e_fail "level $n: no link: $link"
    editor --from-link "$link" "back$n.dat" || e2e_fail "--from-link of level $n: exit $?"
    [[ $(tr -d '\r\n' <"$out") == "Stufe $n" ]] || e2e_fail "level $n: title $(cat "$out")"
    cmp -s "$folder/back$n.dat" "$folder/Data/l$n.dat" || e2e_fail "level $n came back changed"
done
# The link read from standard input, as scripts pass long ones.
(cd "$folder" && printf '%s\n' "$link" |
    timeout -k 2 "$E2E_GAME_TIMEOUT" "${runner[@]}" "$E2E_EDITOR" --from-link - stdin.dat \
        >/dev/null) ||
    e2e_fail "--from-link -: exit $?"
cmp -s "$folder/stdin.dat" "$folder/Data/l20.dat" || e2e_fail "the link from stdin came back changed"

refused() {
    local file=$1
    shift
    local status=0
    editor "$@" || status=$?
    [[ $status -ne 0 ]] || e2e_fail "$1 was not refused"
    [[ -s $err ]] || e2e_fail "$1: refused without a message"
    [[ ! -e $folder/$file ]] || e2e_fail "$1: $file was written"
}
refused cut.dat --from-link "${link:0:$((${#link} - 5))}" cut.dat
grep -q "cut off" "$err" || e2e_fail "the cut link's message: $(cat "$err")"
refused changed.dat --from-link "${link:0:100}X${link:101}" changed.dat
refused none.dat --link Data/missing.dat
echo "link: command line ok"
[[ ${E2E_LINK_CLI_ONLY:-0} == 1 ]] && exit 0

# The clipboard: Teilen puts slot 2's link there, as the command line gives it.
clipboard() { timeout "$E2E_TIMEOUT" xclip -selection clipboard "$@"; }
e2e_start "$folder" "$E2E_EDITOR" 2
e2e_wait_window
e2e_wait_text 29 71 "STUFE 02" "slot 2"
e2e_key t
e2e_wait_text 8 4 "TITEL? " "the title's prompt"
e2e_type "Steine"
e2e_key Return
e2e_wait_text 4 4 "DER LINK DIESER STUFE IST IN DER ZWISCHENABLAGE" "the link on the page"
want=$(link_of Data/l02.dat Steine)
e2e_wait_for bash -c "[[ \$(xclip -selection clipboard -o 2>/dev/null) == '$want' ]]" ||
    e2e_fail "the clipboard holds $(clipboard -o 2>&1 | head -c 200), want $want"
e2e_key Escape  # the box goes

# Another program's link opens with Ctrl+V, and Ctrl+S stores it into slot 5.
slot5=$(cat "$folder/Data/l05.dat")
# (xclip stays to serve it, until the X server ends.)
link_of Data/l20.dat Finale | clipboard -i 2>/dev/null
e2e_key ctrl+v
e2e_wait_text 29 71 "AUS EINEM LINK" "the linked level"
e2e_expect_text 35 71 "TITEL Finale"
[[ $(cat "$folder/Data/l05.dat") == "$slot5" ]] || e2e_fail "slot 5 changed before it was stored"
e2e_key ctrl+s
e2e_wait_text 8 4 "STUFE? " "the slot's prompt"
e2e_type "5"
e2e_key Return
e2e_wait_text 29 71 "STUFE 05" "stored in slot 5"
cmp -s "$folder/Data/l05.dat" "$folder/Data/l20.dat" || e2e_fail "slot 5 is not level 20"
e2e_key Escape
e2e_expect_exit 0
echo "link: ok"
