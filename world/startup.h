// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Start-up and the endless outer loop of menu and game. Ends only through program_end.
#pragma once

void game_main();
