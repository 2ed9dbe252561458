// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Every platform service in one include.
#pragma once
#include "platform/bmp.h"
#include "platform/clock.h"
#include "platform/data.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"

// Back to the state at program start: page, text, input, random, data cursor, files.
void platform_reset();
