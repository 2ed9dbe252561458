// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The seconds clock and the host's ways of waiting, on the performance counter and waitable
// timers. The system timer runs at 1 ms while the game runs, so that waits end on time.
#include <windows.h>

#include <mmsystem.h>

#include "platform/host.h"
#include "platform/win32/host_win32.h"

namespace {

struct Clock {
    LARGE_INTEGER start{}, frequency{};
    Clock() {
        QueryPerformanceFrequency(&frequency);
        QueryPerformanceCounter(&start);
        timeBeginPeriod(1);
    }
    ~Clock() { timeEndPeriod(1); }
};
const Clock program_clock;

// A high-resolution timer (Windows 10 from 1803 on) ends a wait within a fraction of a
// millisecond; the older kind ends it at a tick of the system timer, up to a tick late, so
// waits on it end a tick early and the game spins the rest.
constexpr DWORD HIGH_RESOLUTION_TIMER = 0x2;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
struct WaitTimer {
    HANDLE handle;
    double early;  // seconds that a wait ends early
    WaitTimer() {
        handle = CreateWaitableTimerExW(nullptr, nullptr, HIGH_RESOLUTION_TIMER, TIMER_ALL_ACCESS);
        early = 0.0;
        if (!handle) {
            handle = CreateWaitableTimerW(nullptr, TRUE, nullptr);
            early = 1e-3;
        }
    }
};

}  // namespace

double raw_clock() {
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return double(now.QuadPart - program_clock.start.QuadPart) /
           double(program_clock.frequency.QuadPart);
}

double host_clock() {
    return raw_clock();
}

bool wait_for_message(double seconds) {
    static const WaitTimer timer;
    seconds -= timer.early;
    if (!(seconds > 0.0) || !timer.handle) return false;
    LARGE_INTEGER due;
    due.QuadPart = -LONGLONG(seconds * 1e7);  // relative, in 100 ns
    if (!SetWaitableTimer(timer.handle, &due, 0, nullptr, nullptr, FALSE)) return false;
    // MWMO_INPUTAVAILABLE: messages already looked at but not yet taken also end the wait.
    const DWORD r =
        MsgWaitForMultipleObjectsEx(1, &timer.handle, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    return r == WAIT_OBJECT_0 + 1;
}

void host_wait_events(double seconds) {
    if (!(seconds > 0.0)) return;
    if (wait_for_message(seconds > 1.0 ? 1.0 : seconds)) pump_now();
}

void host_sleep(double seconds) {
    if (!(seconds > 0.0)) return;
    Sleep(DWORD((seconds > 10.0 ? 10.0 : seconds) * 1000.0));
}

// Files on a desktop last by themselves: nothing to keep, nothing to fetch back.
void host_file_written(const char*) {}
void host_file_refresh(const char*) {}
