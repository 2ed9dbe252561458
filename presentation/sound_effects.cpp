// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/sound_effects.h"

#include "platform/clock.h"
#include "platform/sound.h"
#include "world/world_state.h"

static void play_plain(const char* path) {
    if (sound_on == 0) return;
    sound_play(path);
}

// Landing, eating and the penalty share one window: at most one of them starts per 0.1 s,
// and a request inside the window is dropped without moving it.
static void play_rate_limited(const char* path) {
    if (sound_on == 0) return;
    const float now = float(clock_seconds());
    if (double(now) - double(last_sound_time) > SOUND_RATE_LIMIT) {
        sound_play(path);
        last_sound_time = float(clock_seconds());
    }
}

void play_ping() {
    play_rate_limited("Wave\\ping.wav");
}
void play_autsch() {
    play_plain("Wave\\Autsch.wav");
}
void play_mamf() {
    play_rate_limited("Wave\\mamf.wav");
}
void play_next() {
    play_plain("Wave\\next.wav");
}
void play_mtot() {
    play_plain("Wave\\Mtot.wav");
}
void play_minus() {
    play_rate_limited("Wave\\Minus.wav");
}
void play_explosion() {
    play_plain("Wave\\Explosion.wav");
}
