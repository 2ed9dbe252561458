// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/gamepad_web.h"

#include <cmath>
#include <iterator>
#include <map>
#include <utility>

namespace {

struct ButtonIndex {
    int index;
    PadButton button;
    bool any_mapping;  // also used on pads without the standard mapping
};
constexpr ButtonIndex BUTTONS[] = {
    {WEB_PAD_DPAD_UP, PadButton::dpad_up, false},
    {WEB_PAD_DPAD_DOWN, PadButton::dpad_down, false},
    {WEB_PAD_DPAD_LEFT, PadButton::dpad_left, false},
    {WEB_PAD_DPAD_RIGHT, PadButton::dpad_right, false},
    {WEB_PAD_START, PadButton::start, false},
    {WEB_PAD_BACK, PadButton::back, false},
    {WEB_PAD_SOUTH, PadButton::south, true},
    {WEB_PAD_EAST, PadButton::east, true},
    {WEB_PAD_WEST, PadButton::west, true},
    {WEB_PAD_NORTH, PadButton::north, true},
};

struct Known {
    bool fresh = false;    // the next look's buttons down are ignored (after a forget)
    unsigned ignored = 0;  // bits of the BUTTONS entries down since before the forget
};
std::map<int, Known> known;

void append(PadEvents& out, const PadEvents& more) {
    out.insert(out.end(), more.begin(), more.end());
}

bool pressed(const WebPadSnapshot& pad, int index) {
    return index < int(pad.buttons.size()) && pad.buttons[size_t(index)];
}

// An axis (-1..1) in the mapping's units; a missing or broken value is the rest position.
int axis_value(const WebPadSnapshot& pad, int index) {
    if (index >= int(pad.axes.size())) return 0;
    const double v = pad.axes[size_t(index)];
    if (!std::isfinite(v)) return 0;
    return int(std::lround((v < -1.0 ? -1.0 : v > 1.0 ? 1.0 : v) * 32767.0));
}

PadEvents look_at(const WebPadSnapshot& pad, Known& k) {
    PadEvents out;
    unsigned down = 0;
    for (size_t i = 0; i < std::size(BUTTONS); ++i)
        if ((pad.standard || BUTTONS[i].any_mapping) && pressed(pad, BUTTONS[i].index))
            down |= 1u << i;
    if (k.fresh) {
        k.ignored = down;
        k.fresh = false;
    }
    k.ignored &= down;
    down &= ~k.ignored;
    // What was let go before what is pressed, as the keys of one moment would come.
    for (size_t i = 0; i < std::size(BUTTONS); ++i)
        if (!(down & 1u << i)) append(out, pad_button(pad.index, BUTTONS[i].button, false));
    for (size_t i = 0; i < std::size(BUTTONS); ++i)
        if (down & 1u << i) append(out, pad_button(pad.index, BUTTONS[i].button, true));
    append(out, pad_axis(pad.index, PadAxis::left_x, axis_value(pad, 0)));
    append(out, pad_axis(pad.index, PadAxis::left_y, axis_value(pad, 1)));
    return out;
}

}  // namespace

PadEvents pad_web_look(const std::vector<WebPadSnapshot>& pads) {
    PadEvents out;
    std::map<int, Known> now;
    for (const WebPadSnapshot& pad : pads) {
        if (!pad.connected || pad.index < 0 || now.count(pad.index)) continue;
        const auto before = known.find(pad.index);
        Known k = before != known.end() ? before->second : Known();
        append(out, look_at(pad, k));
        now[pad.index] = k;
    }
    for (const auto& [index, k] : known)
        if (!now.count(index)) append(out, pad_removed(index));
    known = std::move(now);
    return out;
}

void pad_web_forget() {
    for (auto& [index, k] : known) k.fresh = true;
}
