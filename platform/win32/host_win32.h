// Inside the Windows host: what its files share.
#pragma once

// Seconds since program start (QueryPerformanceCounter).
double raw_clock();

// Waits up to `seconds` for a window message; true when one may be waiting (the next pump
// then looks at once).
bool wait_for_message(double seconds);

// The next pump reads the message queue however recently the last one did.
void pump_now();
