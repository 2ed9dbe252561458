// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Game controllers as the keyboard, for every host: the d-pad and the left stick are the
// cursor keys, the south button (A) and Start are Enter, Back is Esc and the west button (X)
// is S. A host names a controller by any number of its own and reports its buttons and its
// left stick; what the game's input gets back is plain data, which pad_deliver passes on.
// Reports may repeat a state already known (hosts that poll report every frame). Pure.
#pragma once
#include <vector>

enum class PadButton {
    south,
    east,
    west,
    north,
    back,
    start,
    dpad_up,
    dpad_down,
    dpad_left,
    dpad_right,
    other
};
enum class PadAxis { left_x, left_y, other };  // y grows downwards

// What the game's input receives: a code held or let go (several buttons and the stick may
// hold one code at once; it is let go when the last of them is), a typed character or the
// second character of an extended key.
struct PadEvent {
    enum Kind { held, released, typed, typed_extended } kind;
    int code;
    bool operator==(const PadEvent& o) const { return kind == o.kind && code == o.code; }
};
using PadEvents = std::vector<PadEvent>;

// The stick presses a direction beyond PAD_PRESS of its full travel (32767) and lets it go
// again only inside PAD_RELEASE, so that a stick resting near the edge of the dead zone does
// not flicker.
constexpr int PAD_PRESS = 16384;
constexpr int PAD_RELEASE = 8192;

PadEvents pad_button(int pad, PadButton button, bool down);
PadEvents pad_axis(int pad, PadAxis axis, int value);  // -32768..32767
PadEvents pad_removed(int pad);                        // unplugged: all it held is let go
// Forgets every controller's state without letting anything go (the host has just released
// every key, as on a focus change). A button still down counts again at its next press.
void pad_forget_all();

// Passes events on to the game's input: typed keys to input_push_char and
// input_push_extended, held codes to `hold` (a host that also counts the keyboard's holds of
// a code passes its own; by default input_key_event).
void pad_deliver(const PadEvents& events, void (*hold)(int code, bool down) = nullptr);
