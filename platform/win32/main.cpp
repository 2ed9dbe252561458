// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The real game on Windows: finds the game's files, then the Win32 host runs the game's
// start-up and outer loop.
#include "platform/win32/game_folder.h"
#include "world/startup.h"

int main() {
    enter_game_folder(L"graboglumps.exe");
    game_main();
    return 0;
}
