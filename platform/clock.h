// The seconds clock. Every reading also keeps the window system and the page up to date.
#pragma once

double clock_seconds();

// Takes pending input events and presents the page when it is unlocked, changed and a
// refresh period has passed. Called from every polling call of the platform.
void platform_pump();

void clock_reset();
