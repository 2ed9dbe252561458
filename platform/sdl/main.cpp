// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The real game: the SDL host runs the game's start-up and outer loop.
#include "world/startup.h"

int main() {
    game_main();
    return 0;
}
