#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
# SPDX-License-Identifier: GPL-2.0-or-later

# Makes the game's seven sound effects in Wave/ with sox and espeak-ng.
# All are 16-bit PCM, mono, 22050 Hz, peak-normalised and then trimmed to about the same
# loudness (see level() below). Run again after changing a recipe; the output is
# deterministic (sox's noise generator is seeded with -R).
# Usage: tools/make_sounds.sh [output folder]   (default: Wave/ of the repository)
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/Wave}"
mkdir -p "$out"

"$root/tools/install_deps.sh" sounds

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

RATE=22050
SOX=(sox -R -V1)
FMT=(-r "$RATE" -c 1 -b 16 -e signed-integer)

# A tone: tone FILE SECONDS WAVE FREQ [extra effects...]
tone() {
    local f="$1" len="$2" wave="$3" freq="$4"
    shift 4
    "${SOX[@]}" -n "${FMT[@]}" "$f" synth "$len" "$wave" "$freq" "$@"
}

# Peak to -1 dBFS, then down to the common loudness if louder (RMS in dBFS as target).
level() {
    local in="$1" outf="$2" target="${3:--15}"
    "${SOX[@]}" "$in" "${FMT[@]}" "$tmp/peak.wav" gain -n -1
    local rms
    rms=$("${SOX[@]}" "$tmp/peak.wav" -n stats 2>&1 | awk '/^RMS lev dB/ {print $4}')
    local cut
    cut=$(awk -v r="$rms" -v t="$target" 'BEGIN { d = t - r; if (d > 0) d = 0; printf "%.2f", d }')
    "${SOX[@]}" "$tmp/peak.wav" "${FMT[@]}" "$outf" gain "$cut"
}

# ping: a short bright bell, two partials with a fast decay (the next sound cuts it off).
tone "$tmp/p1.wav" 0.15 sine 1760
tone "$tmp/p2.wav" 0.15 sine 4400
"${SOX[@]}" -m -v 1 "$tmp/p1.wav" -v 0.35 "$tmp/p2.wav" "$tmp/ping.wav" fade q 0.002 0.15 0.13
level "$tmp/ping.wav" "$out/ping.wav"

# Autsch: a German voice, pitched up a little, silence trimmed.
espeak-ng -v de+m3 -s 130 -p 75 -a 180 -w "$tmp/autsch_raw.wav" "Autsch!"
"${SOX[@]}" "$tmp/autsch_raw.wav" "${FMT[@]}" "$tmp/autsch_cut.wav" \
    silence 1 0.01 1% reverse silence 1 0.01 1% reverse pitch 200
"${SOX[@]}" "$tmp/autsch_cut.wav" "$tmp/autsch.wav" fade q 0.005 "$(soxi -D "$tmp/autsch_cut.wav")" 0.04
level "$tmp/autsch.wav" "$out/Autsch.wav"

# mamf: two quick chomps (a sharp bite of filtered noise over a low thump), a short gap
# between them so they read as chewing.
chomp() {
    local f="$1" len="$2" bright="$3"
    "${SOX[@]}" -n "${FMT[@]}" "$tmp/n.wav" synth "$len" pinknoise lowpass "$bright" highpass 150
    tone "$tmp/t.wav" "$len" sine 170:110
    "${SOX[@]}" -m "$tmp/n.wav" -v 0.9 "$tmp/t.wav" "$f" fade l 0.003 "$len" "$(awk -v l="$len" 'BEGIN{print l-0.006}')"
}
chomp "$tmp/c1.wav" 0.065 2600
chomp "$tmp/c2.wav" 0.075 1500
"${SOX[@]}" -n "${FMT[@]}" "$tmp/gap.wav" trim 0 0.025
"${SOX[@]}" "$tmp/c1.wav" "$tmp/gap.wav" "$tmp/c2.wav" "$tmp/mamf.wav"
level "$tmp/mamf.wav" "$out/mamf.wav"

# next: a rising fanfare C5 E5 G5 C6, the last note held, on a soft square.
notes=(523.25 659.25 783.99 1046.50)
lens=(0.11 0.11 0.11 0.50)
parts=()
for i in 0 1 2 3; do
    tone "$tmp/f$i.wav" "${lens[$i]}" square "${notes[$i]}" lowpass 3000 fade q 0.005 "${lens[$i]}" 0.04
    tone "$tmp/g$i.wav" "${lens[$i]}" triangle "$(awk -v f="${notes[$i]}" 'BEGIN{print f*2}')" \
        fade q 0.005 "${lens[$i]}" 0.04
    "${SOX[@]}" -m "$tmp/f$i.wav" -v 0.5 "$tmp/g$i.wav" "$tmp/h$i.wav"
    parts+=("$tmp/h$i.wav")
done
"${SOX[@]}" "${parts[@]}" "$tmp/next.wav" tremolo 7 25
level "$tmp/next.wav" "$out/next.wav"

# Mtot: a mournful falling phrase in A minor (E D C B, then a long A with a sagging pitch).
notes=(659.25 587.33 523.25 493.88 440.00)
lens=(0.30 0.30 0.30 0.30 0.95)
parts=()
for i in 0 1 2 3 4; do
    effects=(lowpass 1800 fade q 0.02 "${lens[$i]}" 0.08)
    [[ $i -eq 4 ]] && effects=(bend 0.25,-100,0.6 lowpass 1800 fade q 0.02 "${lens[$i]}" 0.5)
    tone "$tmp/m$i.wav" "${lens[$i]}" sawtooth "${notes[$i]}" "${effects[@]}"
    tone "$tmp/o$i.wav" "${lens[$i]}" sine "$(awk -v f="${notes[$i]}" 'BEGIN{print f/2}')" \
        fade q 0.02 "${lens[$i]}" 0.1
    "${SOX[@]}" -m -v 0.6 "$tmp/m$i.wav" -v 0.7 "$tmp/o$i.wav" "$tmp/q$i.wav"
    parts+=("$tmp/q$i.wav")
done
"${SOX[@]}" "${parts[@]}" "$tmp/mtot.wav" tremolo 5 30 reverb 30 50 60 fade q 0 2.3 0.3 trim 0 2.3
level "$tmp/mtot.wav" "$out/Mtot.wav"

# Minus: a short low buzz falling in pitch.
tone "$tmp/minus.wav" 0.18 square 320:90 lowpass 2500 fade q 0.005 0.18 0.04
level "$tmp/minus.wav" "$out/Minus.wav"

# Explosion: a deep thump under a burst of noise that rumbles away.
"${SOX[@]}" -n "${FMT[@]}" "$tmp/boom_n.wav" synth 0.9 brownnoise lowpass 900 fade q 0.003 0.9 0.85
"${SOX[@]}" -n "${FMT[@]}" "$tmp/boom_w.wav" synth 0.25 whitenoise lowpass 4000 fade q 0.002 0.25 0.23
tone "$tmp/boom_t.wav" 0.5 sine 90:35 fade q 0.003 0.5 0.45
"${SOX[@]}" -m -v 1 "$tmp/boom_n.wav" -v 0.5 "$tmp/boom_w.wav" -v 0.9 "$tmp/boom_t.wav" \
    "$tmp/boom.wav" overdrive 8 lowpass 2500
level "$tmp/boom.wav" "$out/Explosion.wav"

for f in ping Autsch mamf next Mtot Minus Explosion; do
    printf '%-10s %ss\n' "$f.wav" "$(soxi -D "$out/$f.wav")"
done
