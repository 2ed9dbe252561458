// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/gamepad_xinput.h"

namespace {

struct ButtonBit {
    uint16_t bit;
    PadButton button;
};
// The face buttons by position: A south, B east, X west, Y north.
constexpr ButtonBit BUTTONS[] = {
    {XINPUT_BIT_DPAD_UP, PadButton::dpad_up},
    {XINPUT_BIT_DPAD_DOWN, PadButton::dpad_down},
    {XINPUT_BIT_DPAD_LEFT, PadButton::dpad_left},
    {XINPUT_BIT_DPAD_RIGHT, PadButton::dpad_right},
    {XINPUT_BIT_START, PadButton::start},
    {XINPUT_BIT_BACK, PadButton::back},
    {XINPUT_BIT_A, PadButton::south},
    {XINPUT_BIT_B, PadButton::east},
    {XINPUT_BIT_X, PadButton::west},
    {XINPUT_BIT_Y, PadButton::north},
};

struct Slot {
    bool connected = false;
    bool fresh = true;     // the next reading's buttons down are ignored (after a forget)
    uint16_t ignored = 0;  // buttons down since before the forget, not yet let go
};
Slot slots[XINPUT_SLOTS];

void append(PadEvents& out, const PadEvents& more) {
    out.insert(out.end(), more.begin(), more.end());
}

}  // namespace

PadEvents pad_xinput_reading(int slot, const XInputReading& reading) {
    PadEvents out;
    if (slot < 0 || slot >= XINPUT_SLOTS) return out;
    Slot& s = slots[slot];
    if (!reading.connected) {
        if (s.connected) out = pad_removed(slot);
        s = Slot();
        s.fresh = false;  // a controller plugged in later counts from its first reading
        return out;
    }
    s.connected = true;
    if (s.fresh) {
        s.ignored = reading.buttons;
        s.fresh = false;
    }
    s.ignored &= reading.buttons;
    const uint16_t buttons = reading.buttons & uint16_t(~s.ignored);
    // What was let go before what is pressed, as the keys of one moment would come.
    for (const ButtonBit& b : BUTTONS)
        if (!(buttons & b.bit)) append(out, pad_button(slot, b.button, false));
    for (const ButtonBit& b : BUTTONS)
        if (buttons & b.bit) append(out, pad_button(slot, b.button, true));
    append(out, pad_axis(slot, PadAxis::left_x, reading.thumb_lx));
    // XInput's y grows upwards, the mapping's downwards; -32768 has no opposite.
    const int up = reading.thumb_ly < -32767 ? -32767 : reading.thumb_ly;
    append(out, pad_axis(slot, PadAxis::left_y, -up));
    return out;
}

void pad_xinput_forget() {
    for (Slot& s : slots) s.fresh = true;
}
