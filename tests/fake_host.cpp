// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "tests/fake_host.h"

#include <algorithm>
#include <functional>

#include "platform/host.h"
#include "platform/input.h"

namespace fake_host {
namespace {

struct Event {
    double time;
    long order;
    std::function<void()> action;
};

double clock_now = 0.0;
double clock_step = 10e-6;
double time_limit = -1.0;
bool display = true;
long next_order = 0;
std::vector<Event> script;  // sorted by (time, order)
size_t script_pos = 0;
std::vector<SoundCall> sound_calls;
int present_count = 0;
long reading_count = 0;
int alert_count = 0;
std::vector<std::string> written_files;
std::vector<std::string> refreshed_files;
std::function<void(const std::string&)> refresh_action;
std::string clipboard_text;
int placed_x = -1, placed_y = -1, placements = 0;
bool close_pending = false;
bool text_input = false;
std::vector<bool> text_input_calls;
bool pointer_is_free = false;
bool work_unsaved = false;

void add(double t, std::function<void()> action) {
    Event e{t, next_order++, std::move(action)};
    auto pos = std::upper_bound(script.begin() + long(script_pos), script.end(), e,
                                [](const Event& a, const Event& b) {
                                    return a.time < b.time || (a.time == b.time && a.order < b.order);
                                });
    script.insert(pos, std::move(e));
}

}  // namespace

void reset(double step) {
    clock_now = 0.0;
    clock_step = step;
    time_limit = -1.0;
    display = true;
    script.clear();
    script_pos = 0;
    sound_calls.clear();
    present_count = alert_count = 0;
    written_files.clear();
    refreshed_files.clear();
    refresh_action = nullptr;
    clipboard_text.clear();
    reading_count = 0;
    placed_x = placed_y = -1;
    placements = 0;
    close_pending = false;
    text_input = false;
    text_input_calls.clear();
    pointer_is_free = false;
    work_unsaved = false;
}

void set_step(double step) { clock_step = step; }
void set_clipboard(const std::string& text) { clipboard_text = text; }
const std::string& clipboard() { return clipboard_text; }
void set_time_limit(double t) { time_limit = t; }
void set_display(bool available) { display = available; }
double now() { return clock_now; }

void key_press(double t, int sc) {
    add(t, [sc] { input_key_event(sc, true); });
}
void key_release(double t, int sc) {
    add(t, [sc] { input_key_event(sc, false); });
}
void hold_key(double from, double to, int sc) {
    key_press(from, sc);
    key_release(to, sc);
}
void type_char(double t, int code) {
    add(t, [code] { input_push_char(code); });
}
void type_text(double t, const std::string& text) {
    for (unsigned char c : text) type_char(t, c);
}
void type_extended(double t, int code) {
    add(t, [code] { input_push_extended(code); });
}
void mouse_move(double t, int dx, int dy) {
    add(t, [dx, dy] { input_mouse_motion(dx, dy); });
}
void mouse_buttons(double t, int mask) {
    add(t, [mask] { input_mouse_buttons(mask); });
}
void focus(double t, bool active) {
    add(t, [active] {
        input_release_all();
        input_pointer_available(active);
    });
}
void at(double t, std::function<void()> action) { add(t, std::move(action)); }
void close_window(double t) {
    add(t, [] {
        if (input_close_request()) close_pending = true;
    });
}
void mouse_at(double t, int x, int y) {
    add(t, [x, y] { input_mouse_position(x, y); });
}
void wheel(double t, int dx, int dy) {
    add(t, [dx, dy] { input_mouse_wheel(dx, dy); });
}
void control_letter(double t, int letter) {
    add(t, [letter] { input_control_letter(letter); });
}

const std::vector<SoundCall>& sounds() { return sound_calls; }
std::vector<std::string> sound_names() {
    std::vector<std::string> names;
    for (const SoundCall& s : sound_calls) names.push_back(s.path);
    return names;
}
int presents() { return present_count; }
long readings() { return reading_count; }
int alerts() { return alert_count; }
const std::vector<std::string>& files_written() { return written_files; }
const std::vector<std::string>& files_refreshed() { return refreshed_files; }
void on_file_refresh(std::function<void(const std::string&)> action) {
    refresh_action = std::move(action);
}
int last_mouse_x() { return placed_x; }
int last_mouse_y() { return placed_y; }
int mouse_placements() { return placements; }
bool text_input_on() { return text_input; }
const std::vector<bool>& text_input_changes() { return text_input_calls; }
bool pointer_free() { return pointer_is_free; }
bool unsaved_work() { return work_unsaved; }

}  // namespace fake_host

using namespace fake_host;

bool host_open_screen(int, int) { return display; }
void host_present(const uint32_t*) { ++present_count; }
double host_refresh_interval() { return 1.0 / 60.0; }

double host_clock() {
    ++reading_count;
    clock_now += clock_step;
    if (time_limit >= 0.0 && clock_now > time_limit) throw TimeLimitReached{clock_now};
    return clock_now;
}

void host_pump_events() {
    while (script_pos < script.size() && script[script_pos].time <= clock_now) {
        // Take the action out first: it may add events of its own.
        std::function<void()> action = std::move(script[script_pos].action);
        ++script_pos;
        action();
    }
    if (close_pending) {
        close_pending = false;
        throw ProgramEnded{0};
    }
}

// The virtual clock jumps ahead, but never past the next scripted event: that is an event
// arriving, which ends the wait early as on a real host.
void host_wait_events(double seconds) {
    double until = clock_now + seconds;
    if (script_pos < script.size()) until = std::min(until, script[script_pos].time);
    if (until > clock_now) clock_now = until;
    if (time_limit >= 0.0 && clock_now > time_limit) throw TimeLimitReached{clock_now};
}

void host_sleep(double seconds) {
    if (seconds > 0) clock_now += seconds;
    if (time_limit >= 0.0 && clock_now > time_limit) throw TimeLimitReached{clock_now};
}

void host_mouse_placed(int x, int y) {
    placed_x = x;
    placed_y = y;
    ++placements;
}

void host_text_input(bool reading) {
    text_input = reading;
    text_input_calls.push_back(reading);
}

void host_pointer_free(bool free) { pointer_is_free = free; }
void host_unsaved_work(bool unsaved) { work_unsaved = unsaved; }

void host_sound_play(const char* path) { sound_calls.push_back({clock_now, path}); }
void host_alert() { ++alert_count; }
bool host_clipboard_put(const std::string& utf8) {
    clipboard_text = utf8;
    return true;
}
std::string host_clipboard_text() { return clipboard_text; }
void host_file_written(const char* path) { written_files.push_back(path); }
void host_file_refresh(const char* path) {
    refreshed_files.push_back(path);
    if (refresh_action) refresh_action(path);
}
void host_exit(int code) { throw ProgramEnded{code}; }
