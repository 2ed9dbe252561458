// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/gamepad.h"

#include <map>

#include "platform/input.h"

namespace {

// Everything on a controller that can hold a code, with the code and what a press types.
enum Source {
    // The order of these sources must match the rows of SOURCE_KEYS, and SOURCES counts them (12),
    // which also sizes Pad::down.
    DPAD_UP,
    DPAD_DOWN,
    DPAD_LEFT,
    DPAD_RIGHT,
    STICK_UP,
    STICK_DOWN,
    STICK_LEFT,
    STICK_RIGHT,
    SOUTH,
    START,
    BACK,
    WEST,
    SOURCES
};

struct SourceKeys {
    int code;      // held while the source is down
    int typed;     // character typed by a press, or -1
    int extended;  // extended key typed by a press, or 0
};

// The d-pad and the stick share codes. For example, d-pad up and stick up both hold SC_UP, so
// held_count[SC_UP] can reach 2, and SC_UP is let go only when both are up.
constexpr SourceKeys SOURCE_KEYS[SOURCES] = {
    {SC_UP, -1, EXT_UP},       {SC_DOWN, -1, EXT_DOWN},   {SC_LEFT, -1, EXT_LEFT},
    {SC_RIGHT, -1, EXT_RIGHT}, {SC_UP, -1, EXT_UP},       {SC_DOWN, -1, EXT_DOWN},
    {SC_LEFT, -1, EXT_LEFT},   {SC_RIGHT, -1, EXT_RIGHT}, {SC_ENTER, 13, 0},
    {SC_ENTER, 13, 0},         {SC_ESCAPE, 27, 0},        {SC_S, -1, 0},
};

struct Pad {
    bool down[SOURCES] = {};
    int stick_x = 0;  // -1, 0, +1: the direction the stick holds on that axis
    int stick_y = 0;
};

std::map<int, Pad> pads;
// Indexed by code, so every code in SOURCE_KEYS must be below 128.
int held_count[128];  // sources holding each code, over all controllers

// A repeated press of a source already down does nothing. Otherwise `held` is sent only for the
// first source to hold the code, while typed characters are sent on every press.
void press(Pad& pad, int source, PadEvents& out) {
    if (pad.down[source]) return;
    pad.down[source] = true;
    const SourceKeys& k = SOURCE_KEYS[source];
    if (held_count[k.code]++ == 0) out.push_back({PadEvent::held, k.code});
    if (k.typed >= 0) out.push_back({PadEvent::typed, k.typed});
    if (k.extended > 0) out.push_back({PadEvent::typed_extended, k.extended});
}

// The count guard keeps a release from driving a count below zero.
void release(Pad& pad, int source, PadEvents& out) {
    if (!pad.down[source]) return;
    pad.down[source] = false;
    const int code = SOURCE_KEYS[source].code;
    if (held_count[code] > 0 && --held_count[code] == 0) out.push_back({PadEvent::released, code});
}

// East, north and other have no source; the caller ignores their -1.
int button_source(PadButton button) {
    switch (button) {
        case PadButton::south:
            return SOUTH;
        case PadButton::west:
            return WEST;
        case PadButton::back:
            return BACK;
        case PadButton::start:
            return START;
        case PadButton::dpad_up:
            return DPAD_UP;
        case PadButton::dpad_down:
            return DPAD_DOWN;
        case PadButton::dpad_left:
            return DPAD_LEFT;
        case PadButton::dpad_right:
            return DPAD_RIGHT;
        default:
            return -1;
    }
}

// The direction an axis holds after a reading, from the one it held before.
int stick_direction(int before, int value) {
    // Hysteresis: a held direction stays until the value comes back inside PAD_RELEASE. With
    // before = +1 and value 10000, the result stays +1. With before = 0 and value 10000, the
    // result is 0 because the value is below PAD_PRESS.
    if (before > 0 && value > PAD_RELEASE) return before;
    if (before < 0 && value < -PAD_RELEASE) return before;
    if (value >= PAD_PRESS) return 1;
    if (value <= -PAD_PRESS) return -1;
    return 0;
}

}  // namespace

PadEvents pad_button(int pad, PadButton button, bool down) {
    PadEvents out;
    const int source = button_source(button);
    if (source < 0) return out;
    Pad& p = pads[pad];
    if (down)
        press(p, source, out);
    else
        release(p, source, out);
    return out;
}

PadEvents pad_axis(int pad, PadAxis axis, int value) {
    PadEvents out;
    if (axis == PadAxis::other) return out;
    Pad& p = pads[pad];
    const bool x = axis == PadAxis::left_x;
    int& held = x ? p.stick_x : p.stick_y;
    const int now = stick_direction(held, value);
    // A repeated reading with the same direction produces no events.
    if (now == held) return out;
    const int negative = x ? STICK_LEFT : STICK_UP;
    const int positive = x ? STICK_RIGHT : STICK_DOWN;
    // The old direction is let go before the new one is pressed. Swinging from left to right gives
    // a release of SC_LEFT, then a hold of SC_RIGHT.
    if (held != 0) release(p, held < 0 ? negative : positive, out);
    if (now != 0) press(p, now < 0 ? negative : positive, out);
    held = now;
    return out;
}

// An unknown pad gives no events. Otherwise every source it held is released before its state is
// dropped.
PadEvents pad_removed(int pad) {
    PadEvents out;
    const auto found = pads.find(pad);
    if (found == pads.end()) return out;
    for (int s = 0; s < SOURCES; ++s) release(found->second, s, out);
    pads.erase(found);
    return out;
}

// Counts are zeroed without any released events.
void pad_forget_all() {
    pads.clear();
    for (int& c : held_count) c = 0;
}

void pad_deliver(const PadEvents& events, void (*hold)(int code, bool down)) {
    // With no callback given, held and released codes go to input_key_event.
    if (!hold) hold = input_key_event;
    for (const PadEvent& e : events) {
        switch (e.kind) {
            case PadEvent::held:
            case PadEvent::released:
                hold(e.code, e.kind == PadEvent::held);
                break;
            case PadEvent::typed:
                input_push_char(e.code);
                break;
            case PadEvent::typed_extended:
                input_push_extended(e.code);
                break;
        }
    }
}
