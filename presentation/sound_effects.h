// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The seven sound effects. The frequent three share one 0.1 s rate limit.
#pragma once

constexpr double SOUND_RATE_LIMIT = 0.1;

void play_ping();
void play_autsch();
void play_mamf();
void play_next();
void play_mtot();
void play_minus();
void play_explosion();
