// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Inside the Windows host: what its files share.
#pragma once

// Seconds since program start (QueryPerformanceCounter).
double raw_clock();

// Waits up to `seconds` for a window message; true when one may be waiting (the next pump
// then looks at once).
bool wait_for_message(double seconds);

// The next pump reads the message queue however recently the last one did.
void pump_now();

// Game controllers (host_gamepad.cpp): XInput loaded, the controllers read and passed to the
// game's input (while the window has the focus), empty slots looked at again at the next
// pump (a device came or went), and every controller's state dropped as the host lets go of
// every key.
void gamepads_open();
void gamepads_poll();
void gamepads_search_soon();
void gamepads_forget();
