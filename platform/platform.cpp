// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/platform.h"

void platform_reset() {
    screen_reset();
    text_reset();
    input_reset();
    clock_reset();
    random_reset();
    data_reset();
    files_reset();
}
