// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/sound.h"

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/host.h"

void sound_play(const std::string& path) {
    // Simulated play is silent.
    if (clock_simulating()) return;
    host_sound_play(map_path(path).c_str());
}

void program_end(int code) {
    file_close();
    host_exit(code);
}
