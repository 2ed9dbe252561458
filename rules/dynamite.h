// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Dynamite that lands after a fall blows a hole three cells deep.
#pragma once
#include <cstdint>

constexpr double EXPLOSION_HOLD = 0.3;

extern int32_t explosion_offset;

void explode_dynamite();
