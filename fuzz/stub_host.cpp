// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// A host that does nothing, for fuzz targets: no display, no input, no sound.
#include <cstdlib>

#include "platform/host.h"

static double stub_time = 0;

bool host_open_screen(int, int) {
    return false;
}
void host_present(const uint32_t*) {}
double host_refresh_interval() {
    return 1.0 / 60;
}
// Every reading moves on a little, so that busy waits end.
double host_clock() {
    return stub_time += 1e-4;
}
void host_pump_events() {}
void host_wait_events(double seconds) {
    stub_time += seconds;
}
void host_sleep(double seconds) {
    stub_time += seconds;
}
void host_mouse_placed(int, int) {}
void host_text_input(bool) {}
void host_pointer_free(bool) {}
void host_unsaved_work(bool) {}
void host_sound_play(const char*) {}
void host_alert() {}
void host_file_written(const char*) {}
void host_file_refresh(const char*) {}
void host_exit(int code) {
    std::exit(code);
}
