// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// MT19937 with the game's own seeding: state word 0 is the seed's integer part, the other
// words a linear congruential sequence from it.
#include "platform/random.h"

#include <cmath>

namespace {

constexpr int STATE_WORDS = 624;
constexpr int SHIFT_WORDS = 397;
constexpr uint32_t MATRIX_A = 0x9908B0DFu;
constexpr uint32_t UPPER_MASK = 0x80000000u;
constexpr uint32_t LOWER_MASK = 0x7FFFFFFFu;

uint32_t state[STATE_WORDS];
int position = STATE_WORDS;  // STATE_WORDS: used up, twist before the next word

void twist() {
    for (int i = 0; i < STATE_WORDS; ++i) {
        const uint32_t y = (state[i] & UPPER_MASK) | (state[(i + 1) % STATE_WORDS] & LOWER_MASK);
        state[i] = state[(i + SHIFT_WORDS) % STATE_WORDS] ^ (y >> 1) ^ ((y & 1u) ? MATRIX_A : 0u);
    }
    position = 0;
}

// The low 32 bits of the seed's integer part. fmod is exact for every double, so even huge
// or negative seeds come out as the two's complement integer's low bits would.
uint32_t low_word_of(double seed) {
    if (!std::isfinite(seed)) return 0;
    double r = std::fmod(std::trunc(seed), 4294967296.0);
    if (r < 0) r += 4294967296.0;
    return uint32_t(r);
}

}  // namespace

void random_seed(double seed) {
    state[0] = low_word_of(seed);
    for (int i = 1; i < STATE_WORDS; ++i) state[i] = 1664525u * state[i - 1] + 1013904223u;
    position = STATE_WORDS;
}

uint32_t random_next_word() {
    if (position >= STATE_WORDS) twist();
    uint32_t y = state[position++];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

double random_unit() {
    return random_next_word() * (1.0 / 4294967296.0);
}

void random_reset() {
    random_seed(0.0);
}

// The program starts with the generator as if seeded with 0, so that a game over before any
// monster has chosen a direction still scatters its pictures.
[[maybe_unused]] static const bool seeded_at_start = (random_reset(), true);
