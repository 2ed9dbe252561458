// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The game in a web page: the files kept in the browser come back first, then the game's
// start-up and outer loop run as on the desktop.
#include "platform/web/host_web.h"
#include "world/startup.h"

int main() {
    web_audio_prepare();
    web_storage_load();
    web_clock_start();
    game_main();
    return 0;
}
