// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/input.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/host.h"

namespace {

// Held state of a key or mouse button, and a latch for a tap that came and went between two
// looks: a tap shorter than the time between two looks is still seen, by exactly one look.
struct KeyState {
    // A new press clears seen and a look while held sets it, so a release after a look leaves no
    // tap, while a release no look has seen sets tap_pending.
    bool held = false;
    bool seen = false;          // a look has reported this press
    bool tap_pending = false;   // released before any look saw it
    // The input clock at a release no look saw; state_look honours the tap only while input_now is
    // within KEY_TAP_HOLD of it.
    double released_at = 0.0;
};

KeyState keys[128];
int holders[128];     // input_hold_code: how many keys hold each code
KeyState buttons[3];  // left, right, middle
double input_now = 0.0;

// Ring of 16 slots, up to 15 entries; an entry >= 256 is an extended key (256 + code).
constexpr int QUEUE_SLOTS = 16;
int queue[QUEUE_SLOTS];
int queue_head = 0;  // next to read
int queue_tail = 0;  // next to write
// Set by every push, and cleared by key_read even when the queue is empty, and by
// input_clear_key_arrived.
bool key_arrived = false;

bool pointer_available = true;
// The page is 800 x 600 (every setter clamps to 0..799 and 0..599); the pointer starts at its
// middle.
int32_t pointer_x = 400;
int32_t pointer_y = 300;
double motion_rest_x = 0.0;  // page pixels of motion not yet passed on
double motion_rest_y = 0.0;
int32_t wheel_x = 0, wheel_y = 0;
std::string control_letters;  // the letters Ctrl types for the program
bool close_requests_taken = false;
bool close_requested = false;
bool input_arrived = false;

// head == tail means empty, so one slot always stays free: a push onto 15 entries first moves head
// on, losing the oldest, and 15 remain.
void queue_push(int entry) {
    input_arrived = true;
    const int next = (queue_tail + 1) % QUEUE_SLOTS;
    if (next == queue_head) queue_head = (queue_head + 1) % QUEUE_SLOTS;  // drop the oldest
    queue[queue_tail] = entry;
    queue_tail = next;
    key_arrived = true;
}

// A press or release reported by the host.
void state_event(KeyState& k, bool down) {
    // A repeated press keeps seen, and a release of a key not held is ignored. Trace: press at
    // 1.00, release at 1.02 with no look between, so tap_pending with released_at 1.02; a look at
    // 1.10 reads true once, one at 1.20 reads false, and either clears the latch.
    input_arrived = true;
    if (down) {
        if (!k.held) k.seen = false;
        k.held = true;
        k.tap_pending = false;
    } else if (k.held) {
        k.held = false;
        if (!k.seen) {
            k.tap_pending = true;
            k.released_at = input_now;
        }
    }
}

// A look: held, or tapped since the last look and not long ago.
bool state_look(KeyState& k) {
    if (k.held) {
        k.seen = true;
        return true;
    }
    if (k.tap_pending) {
        k.tap_pending = false;
        return input_now - k.released_at <= KEY_TAP_HOLD;
    }
    return false;
}

}  // namespace

// Pumps first, so events up to this moment count; an out-of-range code reads false.
bool key_down(int scan_code) {
    platform_pump();
    if (scan_code < 0 || scan_code > 127) return false;
    return state_look(keys[scan_code]);
}

// An extended entry splits back into two bytes: EXT_UP, stored as 256 + 72 = 328, comes out as
// char(255) then char(72). Code 0 gives a one-byte string, not "".
std::string key_read() {
    platform_pump();
    key_arrived = false;
    if (queue_head == queue_tail) return std::string();
    const int entry = queue[queue_head];
    queue_head = (queue_head + 1) % QUEUE_SLOTS;
    if (entry >= 256) return std::string{char(255), char(entry - 256)};
    return std::string(1, char(entry));
}

// Each key_read pumps, so keys arriving while clearing are dropped too; the loop stops at the
// first empty read.
void key_queue_clear() {
    while (!key_read().empty()) {
    }
}

MouseReading mouse_get() {
    platform_pump();
    // With no pointer the buttons are not looked at, so their pending taps wait for a later call.
    if (!pointer_available) return {-1, -1, -1, -1};
    int32_t mask = 0;
    for (int i = 0; i < 3; ++i)
        if (state_look(buttons[i])) mask |= 1 << i;
    return {pointer_x, pointer_y, mask, 0};
}

void mouse_set(int32_t x, int32_t y) {
    pointer_x = std::clamp<int32_t>(x, 0, 799);
    pointer_y = std::clamp<int32_t>(y, 0, 599);
    input_forget_motion_rest();
    if (!clock_simulating()) host_mouse_placed(pointer_x, pointer_y);
}

void mouse_wheel_take(int32_t& dx, int32_t& dy) {
    platform_pump();
    dx = wheel_x;
    dy = wheel_y;
    wheel_x = wheel_y = 0;
}

void input_want_control_letters(const std::string& lower_case_letters) {
    control_letters = lower_case_letters;
}
bool input_control_letters_wanted() { return !control_letters.empty(); }
void input_take_close_requests(bool take) { close_requests_taken = take; }

bool input_take_arrival() {
    const bool arrived = input_arrived;
    input_arrived = false;
    return arrived;
}

void input_set_time(double now) { input_now = now; }

void input_key_event(int scan_code, bool down) {
    if (scan_code < 0 || scan_code > 127) return;
    state_event(keys[scan_code], down);
}

// Code 0 is refused here too. Trace with both Shifts: counts 0 to 1 press, 1 to 2 and 2 to 1 do
// nothing, 1 to 0 releases; a release at 0 is ignored.
void input_hold_code(int scan_code, bool down) {
    if (scan_code <= 0 || scan_code > 127) return;
    int& n = holders[scan_code];
    if (down) {
        if (n++ == 0) input_key_event(scan_code, true);
    } else if (n > 0 && --n == 0) {
        input_key_event(scan_code, false);
    }
}

void input_release_all() {
    input_arrived = true;
    for (int& n : holders) n = 0;
    // Whole states are reset without release events, so pending taps are lost and a later key-up
    // finds nothing held.
    for (KeyState& k : keys) k = KeyState();
    for (KeyState& b : buttons) b = KeyState();
}

void input_pointer_available(bool available) {
    if (available != pointer_available) input_arrived = true;
    pointer_available = available;
}

void input_push_char(int code) {
    if (code < 0 || code > 255) return;
    queue_push(code);
}

void input_push_extended(int code) {
    if (code < 0 || code > 255) return;
    queue_push(256 + code);
}

void input_mouse_motion(int dx, int dy) {
    if (dx != 0 || dy != 0) input_arrived = true;
    pointer_x = std::clamp<int64_t>(int64_t(pointer_x) + dx, 0, 799);
    pointer_y = std::clamp<int64_t>(int64_t(pointer_y) + dy, 0, 599);
}

// trunc goes toward zero, so the kept rest has the motion's sign: 0.6 then 0.7 sums to 1.3,
// passing 1 pixel and keeping 0.3; -0.4 then -0.8 passes -1 and keeps -0.2.
void input_mouse_motion_scaled(double dx, double dy) {
    motion_rest_x += dx;
    motion_rest_y += dy;
    const int whole_x = int(std::trunc(motion_rest_x));
    const int whole_y = int(std::trunc(motion_rest_y));
    motion_rest_x -= whole_x;
    motion_rest_y -= whole_y;
    if (whole_x != 0 || whole_y != 0) input_mouse_motion(whole_x, whole_y);
}

void input_forget_motion_rest() {
    motion_rest_x = 0.0;
    motion_rest_y = 0.0;
}

void input_mouse_buttons(int mask) {
    // Every bit is fed on each call: an unchanged down bit is a repeated press, an unchanged up
    // bit an ignored release.
    for (int i = 0; i < 3; ++i) state_event(buttons[i], (mask & (1 << i)) != 0);
}

void input_mouse_position(int x, int y) {
    const int32_t px = std::clamp(x, 0, 799), py = std::clamp(y, 0, 599);
    if (px != pointer_x || py != pointer_y) input_arrived = true;
    pointer_x = px;
    pointer_y = py;
}

void input_mouse_wheel(int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    wheel_x = int32_t(std::clamp<int64_t>(int64_t(wheel_x) + dx, -1000, 1000));
    wheel_y = int32_t(std::clamp<int64_t>(int64_t(wheel_y) + dy, -1000, 1000));
    input_arrived = true;
}

bool input_control_letter(int letter) {
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    if (letter < 'a' || letter > 'z' || control_letters.find(char(letter)) == std::string::npos)
        return false;
    // Pushed as a plain character: 'C' folds to 'c' and queues 3.
    queue_push(letter - 'a' + 1);
    return true;
}

bool input_close_request() {
    // The extended key is pushed either way; only the return value and close_requested depend on
    // who takes requests.
    input_push_extended(EXT_CLOSE);
    if (close_requests_taken) close_requested = true;
    return !close_requests_taken;
}

bool close_request_take() {
    platform_pump();
    const bool asked = close_requested;
    close_requested = false;
    return asked;
}

bool input_key_arrived() { return key_arrived; }
void input_clear_key_arrived() { key_arrived = false; }

void input_forget_taps() {
    for (KeyState& k : keys) k.tap_pending = false;
    for (KeyState& b : buttons) b.tap_pending = false;
}

void input_reset() {
    input_release_all();
    input_now = 0.0;
    queue_head = queue_tail = 0;
    key_arrived = false;
    pointer_available = true;
    pointer_x = 400;
    pointer_y = 300;
    input_forget_motion_rest();
    wheel_x = wheel_y = 0;
    control_letters.clear();
    close_requests_taken = false;
    close_requested = false;
    input_arrived = false;
}
