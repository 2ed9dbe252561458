// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Level passwords: shown in the status line while a level is played, entered in the menu.
#pragma once
#include "platform/data.h"

extern const DataTable LEVEL_PASSWORDS;

void show_level_password();
void enter_password();
