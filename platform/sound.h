// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Sound playback and program end.
#pragma once
#include <string>

// Starts the WAV file at the game path; returns at once, cuts off what plays.
void sound_play(const std::string& path);
[[noreturn]] void program_end(int code);
