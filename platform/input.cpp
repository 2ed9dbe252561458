#include "platform/input.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/host.h"

namespace {

// Held state per scan code, and a latch for taps that came and went between two looks.
struct KeyState {
    bool held = false;
    bool seen = false;          // key_down has reported this press
    bool tap_pending = false;   // released before any look saw it
    double released_at = 0.0;
};

KeyState keys[128];
double input_now = 0.0;

// Ring of 16 slots, up to 15 entries; an entry >= 256 is an extended key (256 + code).
constexpr int QUEUE_SLOTS = 16;
int queue[QUEUE_SLOTS];
int queue_head = 0;  // next to read
int queue_tail = 0;  // next to write
bool key_arrived = false;

bool pointer_available = true;
int32_t pointer_x = 400;
int32_t pointer_y = 300;
int32_t pointer_buttons = 0;  // as the host last reported them

// A click shorter than a look would fall between two looks and be lost: a button (left,
// right, middle) reads as held until KEY_TAP_HOLD after its press, even when let go sooner.
constexpr int HELD_BACK_BUTTONS = 3;
constexpr double NEVER = -1e9;
double button_pressed_at[HELD_BACK_BUTTONS] = {NEVER, NEVER, NEVER};

void queue_push(int entry) {
    const int next = (queue_tail + 1) % QUEUE_SLOTS;
    if (next == queue_head) queue_head = (queue_head + 1) % QUEUE_SLOTS;  // drop the oldest
    queue[queue_tail] = entry;
    queue_tail = next;
    key_arrived = true;
}

}  // namespace

bool key_down(int scan_code) {
    platform_pump();
    if (scan_code < 0 || scan_code > 127) return false;
    KeyState& k = keys[scan_code];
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

std::string key_read() {
    platform_pump();
    key_arrived = false;
    if (queue_head == queue_tail) return std::string();
    const int entry = queue[queue_head];
    queue_head = (queue_head + 1) % QUEUE_SLOTS;
    if (entry >= 256) return std::string{char(255), char(entry - 256)};
    return std::string(1, char(entry));
}

MouseReading mouse_get() {
    platform_pump();
    if (!pointer_available) return {-1, -1, -1, -1};
    int32_t buttons = pointer_buttons;
    for (int i = 0; i < HELD_BACK_BUTTONS; ++i)
        if (input_now - button_pressed_at[i] < KEY_TAP_HOLD) buttons |= 1 << i;
    return {pointer_x, pointer_y, buttons, 0};
}

void mouse_set(int32_t x, int32_t y) {
    pointer_x = std::clamp<int32_t>(x, 0, 799);
    pointer_y = std::clamp<int32_t>(y, 0, 599);
    host_mouse_placed(pointer_x, pointer_y);
}

void input_set_time(double now) { input_now = now; }

void input_key_event(int scan_code, bool down) {
    if (scan_code < 0 || scan_code > 127) return;
    KeyState& k = keys[scan_code];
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

void input_release_all() {
    for (KeyState& k : keys) k = KeyState();
    pointer_buttons = 0;
    for (double& t : button_pressed_at) t = NEVER;
}

void input_pointer_available(bool available) { pointer_available = available; }

void input_push_char(int code) {
    if (code < 0 || code > 255) return;
    queue_push(code);
}

void input_push_extended(int code) {
    if (code < 0 || code > 255) return;
    queue_push(256 + code);
}

void input_mouse_motion(int dx, int dy) {
    pointer_x = std::clamp<int64_t>(int64_t(pointer_x) + dx, 0, 799);
    pointer_y = std::clamp<int64_t>(int64_t(pointer_y) + dy, 0, 599);
}

void input_mouse_buttons(int mask) {
    for (int i = 0; i < HELD_BACK_BUTTONS; ++i)
        if ((mask & ~pointer_buttons) & (1 << i)) button_pressed_at[i] = input_now;
    pointer_buttons = mask;
}

bool input_key_arrived() { return key_arrived; }
void input_clear_key_arrived() { key_arrived = false; }

void input_forget_taps() {
    for (KeyState& k : keys) k.tap_pending = false;
}

void input_reset() {
    input_release_all();
    input_now = 0.0;
    queue_head = queue_tail = 0;
    key_arrived = false;
    pointer_available = true;
    pointer_x = 400;
    pointer_y = 300;
}
