// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Inside the SDL host: what its files share.
#pragma once

// Seconds since program start.
double raw_clock();

// Waits up to `ms` milliseconds for a window-system event and handles it; false when none came
// (or there is no window: then it just sleeps).
bool host_event_wait(int ms);

// Opens the audio device once (quietly silent without one); closes it at the end.
void sound_open();
void sound_close();
// An audio output device appeared or went away: a lost device is closed, and the sound opened
// again as soon as a device can be had.
void sound_device_changed(bool added);

struct SDL_Window;
// On X11, the window's size in pixels as the X server has it now (one round trip); false
// elsewhere or when it cannot be had.
bool x11_window_size(SDL_Window* window, int* w, int* h);
// False on an X server where no window manager makes windows full screen (none at all, as
// on a kiosk or an arcade cabinet, or one without the EWMH conventions): SDL's request for
// full screen goes unanswered there, so the window must cover the screen by itself. True
// elsewhere.
bool x11_full_screen_by_window_manager(SDL_Window* window);
