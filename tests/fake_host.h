// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The fake host: the game's seam to the machine, for tests. A virtual clock that advances a
// little at every reading and jumps ahead when the game waits for its next deadline (never
// past a scripted event), input scripted on that clock, recorded
// sounds, counted presentations, and program_end turned into an exception.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace fake_host {

// Thrown by program_end.
struct ProgramEnded {
    int code;
};
// Thrown when the virtual clock passes the limit set with set_time_limit.
struct TimeLimitReached {
    double time;
};

struct SoundCall {
    double time;
    std::string path;  // as the host receives it, with '/' separators
};

// Forgets the script, sounds and counters; the clock starts at 0 again.
// `step` is how far each clock reading advances the virtual clock.
void reset(double step = 10e-6);
void set_step(double step);
void set_time_limit(double t);  // a negative value means none
void set_display(bool available);  // whether host_open_screen succeeds

double now();  // without advancing

// Scripted input, delivered at the first pump at or after time t, in the order given.
void key_press(double t, int scan_code);
void key_release(double t, int scan_code);
void hold_key(double from, double to, int scan_code);
void type_char(double t, int code);
void type_text(double t, const std::string& text);  // one character per byte, in order
void type_extended(double t, int code);
void mouse_move(double t, int dx, int dy);
void mouse_buttons(double t, int mask);
void focus(double t, bool active);  // releases all keys; the pointer has no position while inactive
void close_window(double t);        // extended key 107, then the program ends with 0 (unless
                                    // the program takes close requests itself)
void at(double t, std::function<void()> action);  // runs the action at that pump
// The free pointer (host_pointer_free) over page pixel (x, y); the wheel; a letter with Ctrl.
void mouse_at(double t, int x, int y);
void wheel(double t, int dx, int dy);
void control_letter(double t, int letter);

// The clipboard's text (UTF-8), as host_clipboard_put left it or a test put it there.
void set_clipboard(const std::string& text);
const std::string& clipboard();

const std::vector<SoundCall>& sounds();
std::vector<std::string> sound_names();  // just the paths, in order
int presents();
long readings();  // clock readings so far: how often the game looked at the clock
int alerts();
const std::vector<std::string>& files_written();    // host_file_written paths, in order
const std::vector<std::string>& files_refreshed();  // host_file_refresh paths, in order
// Runs at every host_file_refresh with its path, as a browser fetches the file another tab
// kept: a test lets "another copy of the game" write the file there.
void on_file_refresh(std::function<void(const std::string& path)> action);
int last_mouse_x();
int last_mouse_y();
int mouse_placements();
bool text_input_on();                           // as host_text_input last set it
const std::vector<bool>& text_input_changes();  // every host_text_input call, in order
bool pointer_free();                            // as last set by host_pointer_free
bool unsaved_work();                            // as last set by host_unsaved_work

}  // namespace fake_host
