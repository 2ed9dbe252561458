// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The browser's gamepads through the shared gamepad mapping: the standard mapping's buttons,
// d-pad and left stick, pads with another mapping, repeated looks, pads that vanish from the
// list or show as disconnected, odd values, and a focus change with a button held through it.
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>

#include "platform/gamepad_web.h"
#include "platform/input.h"
#include "tests/pad_events.h"

namespace {

WebPadSnapshot pad(int index, std::initializer_list<int> pressed, double x = 0, double y = 0,
                   bool standard = true) {
    WebPadSnapshot p;
    p.index = index;
    p.connected = true;
    p.standard = standard;
    p.buttons.assign(17, false);
    for (const int b : pressed) p.buttons[size_t(b)] = true;
    p.axes = {x, y, 0.0, 0.0};
    return p;
}

WebPadSnapshot odd(int index, std::initializer_list<int> pressed, double x = 0, double y = 0) {
    return pad(index, pressed, x, y, false);
}

void start_afresh() {
    pad_forget_all();
    pad_web_look({});
}

}  // namespace

TEST(GamepadWeb, LooksBecomeTheMappingsKeys) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    WebPadSnapshot gone = pad(0, {WEB_PAD_SOUTH});
    gone.connected = false;
    WebPadSnapshot stub;  // a pad that lists no buttons or axes at all
    stub.index = 3;
    stub.connected = true;
    stub.standard = true;
    const struct {
        std::vector<WebPadSnapshot> pads;
        PadEvents events;
    } steps[] = {
        {{pad(0, {WEB_PAD_SOUTH})}, {held(SC_ENTER), typed(13)}},
        {{pad(0, {WEB_PAD_SOUTH})}, {}},  // looked at again: nothing new
        {{pad(0, {WEB_PAD_DPAD_RIGHT})}, {released(SC_ENTER), held(SC_RIGHT), ext(EXT_RIGHT)}},
        // The stick holds a direction beyond half its travel.
        {{pad(0, {WEB_PAD_DPAD_RIGHT}, 0.45, -0.45)}, {}},
        {{pad(0, {WEB_PAD_DPAD_RIGHT}, 0, -0.6)}, {held(SC_UP), ext(EXT_UP)}},
        {{pad(0, {WEB_PAD_DPAD_RIGHT}, 0, 1.5)}, {released(SC_UP), held(SC_DOWN), ext(EXT_DOWN)}},
        {{pad(0, {WEB_PAD_DPAD_RIGHT, WEB_PAD_BACK, WEB_PAD_WEST}, 0, 1)},
         {held(SC_ESCAPE), typed(27), held(SC_S)}},
        // East, north, the shoulders (4, 5) and the stick's click (10) do nothing.
        {{pad(0, {WEB_PAD_DPAD_RIGHT, WEB_PAD_BACK, WEB_PAD_WEST}, 0, 1),
          pad(1, {WEB_PAD_EAST, WEB_PAD_NORTH, 4, 5, 10})},
         {}},
        // Another mapping: Start, Back and the d-pad's places mean nothing there; button 0
        // and the first two axes count.
        {{pad(0, {WEB_PAD_DPAD_RIGHT, WEB_PAD_BACK, WEB_PAD_WEST}, 0, 1),
          odd(1, {WEB_PAD_START, WEB_PAD_BACK, WEB_PAD_DPAD_UP, WEB_PAD_DPAD_DOWN})},
         {}},
        {{pad(0, {WEB_PAD_DPAD_RIGHT, WEB_PAD_BACK, WEB_PAD_WEST}, 0, 1),
          odd(1, {WEB_PAD_SOUTH}, -0.9, NaN)},
         {held(SC_ENTER), typed(13), held(SC_LEFT), ext(EXT_LEFT)}},
        // Pad 0 is no longer listed: what it held is let go, once.
        {{odd(1, {WEB_PAD_SOUTH}, -0.9, NaN)},
         {released(SC_RIGHT), released(SC_DOWN), released(SC_ESCAPE), released(SC_S)}},
        {{gone, odd(1, {WEB_PAD_SOUTH}, -0.9, NaN)}, {}},
        // Listed twice (the browser's list is read once a look): the first counts.
        {{odd(1, {WEB_PAD_SOUTH}, -0.9), pad(1, {})}, {}},
        {{odd(1, {}, -0.9), stub}, {released(SC_ENTER)}},
        {{gone, stub}, {released(SC_LEFT)}},
        {{stub}, {}},
    };
    start_afresh();
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(show(pad_web_look(steps[i].pads)), show(steps[i].events)) << "step " << i;
    start_afresh();
}

// After a focus change the host has let go of every key: a button held through it counts
// only when pressed anew, as with the other hosts' controllers; the stick counts as it is.
TEST(GamepadWeb, AButtonHeldThroughAFocusChangeWaitsForItsNextPress) {
    start_afresh();
    EXPECT_EQ(show(pad_web_look({pad(2, {WEB_PAD_START})})), show({held(SC_ENTER), typed(13)}));
    pad_forget_all();
    pad_web_forget();
    EXPECT_EQ(show(pad_web_look({pad(2, {WEB_PAD_START}, 1.0)})),
              show({held(SC_RIGHT), ext(EXT_RIGHT)}));
    EXPECT_EQ(show(pad_web_look({pad(2, {WEB_PAD_START, WEB_PAD_BACK}, 1.0)})),
              show({held(SC_ESCAPE), typed(27)}));
    EXPECT_EQ(show(pad_web_look({pad(2, {WEB_PAD_BACK}, 1.0)})), "");
    EXPECT_EQ(show(pad_web_look({pad(2, {WEB_PAD_START, WEB_PAD_BACK}, 1.0)})),
              show({held(SC_ENTER), typed(13)}));
    // A pad plugged in after the focus change counts at once.
    EXPECT_EQ(
        show(pad_web_look({pad(2, {WEB_PAD_START, WEB_PAD_BACK}, 1.0), pad(5, {WEB_PAD_WEST})})),
        show({held(SC_S)}));
    start_afresh();
}
