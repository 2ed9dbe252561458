// Stand-in host without a display until the SDL host lands.
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/host.h"

static const auto start_time = std::chrono::steady_clock::now();

bool host_open_screen(int, int) { return false; }
void host_present(const uint32_t*) {}
double host_refresh_interval() { return 1.0 / 60.0; }
double host_clock() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_time).count();
}
void host_pump_events() {}
void host_sleep(double s) { std::this_thread::sleep_for(std::chrono::duration<double>(s)); }
void host_mouse_placed(int, int) {}
void host_sound_play(const char*) {}
void host_alert() {}
void host_exit(int code) { std::exit(code); }
