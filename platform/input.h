// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Keyboard, pointer and line input. The host feeds events in through the input_* calls;
// the game polls with key_down, key_read and mouse_get.
#pragma once
#include <cstdint>
#include <string>

// Scan codes of the PC keyboard's set 1.
constexpr int SC_ESCAPE = 1;
constexpr int SC_ENTER = 28;
constexpr int SC_S = 31;
constexpr int SC_LSHIFT = 42;
constexpr int SC_SPACE = 57;
constexpr int SC_UP = 72;
constexpr int SC_LEFT = 75;
constexpr int SC_RIGHT = 77;
constexpr int SC_DOWN = 80;

// Second character of extended keys (the first is code 255).
constexpr int EXT_UP = 72, EXT_DOWN = 80, EXT_LEFT = 75, EXT_RIGHT = 77;
constexpr int EXT_INSERT = 82, EXT_DELETE = 83, EXT_HOME = 71, EXT_END = 79;
constexpr int EXT_PAGE_UP = 73, EXT_PAGE_DOWN = 81, EXT_F1 = 59, EXT_F10 = 68;
constexpr int EXT_CLOSE = 107;

// A tap shorter than a look still counts as held at the next look within this time; a mouse
// button reads as held at least this long after its press.
constexpr double KEY_TAP_HOLD = 0.15;

struct MouseReading {
    int32_t x, y, buttons, wheel;  // all -1 when the pointer has no position
};

// --- the game's side ---
bool key_down(int scan_code);
std::string key_read();  // "", one character, or char(255) + code for an extended key
void key_queue_clear();  // reads and drops every pending key
std::string read_line(const std::string& prompt);
void wait_ms_or_key(int milliseconds);
MouseReading mouse_get();
void mouse_set(int32_t x, int32_t y);

// Wheel steps since the last call (x to the right, y away from the player), then zero.
void mouse_wheel_take(int32_t& dx, int32_t& dy);
// The level editor's wishes: Ctrl with one of the letters given typed as its control
// character (Ctrl+A 1 .. Ctrl+Z 26), and close requests that only push extended key 107 and
// leave the ending to the program. Neither for the game ("" and false).
void input_want_control_letters(const std::string& lower_case_letters);
// Whether the program wants any (a browser keeps Ctrl with a letter and the function keys
// for itself unless the program does).
bool input_control_letters_wanted();
void input_take_close_requests(bool take);
// Whether the window was asked to close since the last call (while close requests are taken).
bool close_request_take();
// Whether any input arrived since the last call (keys, text, pointer, buttons, wheel, focus).
bool input_take_arrival();

// The first field of a typed line (leading blanks and tabs skipped; quoted text, or up to
// the first comma), at most 4096 characters. Pure.
std::string first_field(const std::string& line);

// --- the host's side ---
void input_set_time(double now);  // the clock as of the latest pump
void input_key_event(int scan_code, bool down);
// A key or control that holds a code went down or up: the code is held while any of them
// holds it (both Shifts, a cursor key and its keypad twin, a gamepad's d-pad).
void input_hold_code(int scan_code, bool down);
void input_release_all();  // focus gained or lost: every key, holder and button let go
void input_pointer_available(bool available);
void input_push_char(int code);      // 0..255, code page 437
void input_push_extended(int code);  // second character of an extended key
void input_mouse_motion(int dx, int dy);
// Motion in page pixels from an output that shows the page scaled: whole pixels go on, the
// fractions are kept and added to the next motion, until the game places the pointer
// (mouse_set) or the host drops them (input_forget_motion_rest: a control taken anew).
void input_mouse_motion_scaled(double dx, double dy);
void input_forget_motion_rest();
void input_mouse_buttons(int mask);  // the buttons down now: 1 left, 2 right, 4 middle
// The free pointer (host_pointer_free) is over page pixel (x, y), cut to the page.
void input_mouse_position(int x, int y);
void input_mouse_wheel(int dx, int dy);
// A letter key (the keyboard layout's letter, a..z or A..Z) went down with Ctrl held. True
// when the program takes it (a browser then keeps it from doing its own thing).
bool input_control_letter(int letter);
// A request to close the window: pushes extended key 107; true when the host is to end the
// program now, false when the program takes the request itself.
bool input_close_request();
bool input_key_arrived();  // the flag, without clearing it
void input_clear_key_arrived();
// Drops the taps kept for the next look (keys already released but not yet seen held).
void input_forget_taps();

void input_reset();
