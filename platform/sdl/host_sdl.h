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
