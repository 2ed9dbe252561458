// The seconds clock. Every reading also keeps the window system and the page up to date.
#pragma once

double clock_seconds();

// Busy-waits until more than `period` seconds have passed since the reading `start`.
inline void wait_past(double start, double period) {
    while (!(clock_seconds() - start > period)) {
    }
}

// Takes pending input events and presents the page when it is unlocked, changed and a
// refresh period has passed. Called from every polling call of the platform.
void platform_pump();

void clock_reset();
