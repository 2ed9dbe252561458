// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Sound through the multimedia call the game was made for: one sound at a time, a new one
// cutting off the one playing; a file that cannot be played is silent.
#include <windows.h>

#include <mmsystem.h>

#include <string>

#include "platform/host.h"

void host_sound_play(const char* path) {
    if (!path) return;
    std::string native = path;
    for (char& c : native)
        if (c == '/') c = '\\';
    PlaySoundA(native.c_str(), nullptr, SND_ASYNC | SND_FILENAME | SND_NODEFAULT);
}

void host_alert() {
    MessageBeep(MB_OK);
}
