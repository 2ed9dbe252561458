// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Inside the web host: what its files share.
#pragma once

// Takes the clock's zero (before the game starts).
void web_clock_start();

// Loads the files kept in the browser's storage into the game's folder (before the game
// starts; waits for the browser's database).
void web_storage_load();

// Sound: made ready before the game starts (the sounds decoded meanwhile); the first key or
// click lets the page play it (browsers allow it no earlier); stopping ends the sound that
// plays. Written in JavaScript (EM_JS), hence C linkage.
extern "C" {
void web_audio_prepare();
void web_audio_unlock();
void web_sound_stop();
}
