// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// XInput readings through the shared gamepad mapping: the buttons, the d-pad and the left
// stick (upwards in XInput, downwards in the mapping), repeated readings, unplugging and
// plugging in again, and a focus change with a button held through it.
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "platform/gamepad_xinput.h"
#include "platform/input.h"
#include "tests/pad_events.h"

namespace {

XInputReading pad(uint16_t buttons, int16_t x = 0, int16_t y = 0) {
    return {true, buttons, x, y};
}
const XInputReading GONE{};

void start_afresh() {
    pad_forget_all();
    pad_xinput_forget();
    for (int slot = 0; slot < XINPUT_SLOTS; ++slot) pad_xinput_reading(slot, pad(0));
}

}  // namespace

TEST(GamepadXInput, ReadingsBecomeTheMappingsKeys) {
    constexpr uint16_t LEFT_SHOULDER = 0x0100, LEFT_THUMB = 0x0040;
    const struct {
        int slot;
        XInputReading reading;
        PadEvents events;
    } steps[] = {
        {0, pad(XINPUT_BIT_A), {held(SC_ENTER), typed(13)}},
        {0, pad(XINPUT_BIT_A), {}},  // polled again: nothing new
        {0, pad(XINPUT_BIT_DPAD_RIGHT), {released(SC_ENTER), held(SC_RIGHT), ext(EXT_RIGHT)}},
        // XInput's own dead zone for the left stick (7849) is well inside the mapping's.
        {0, pad(XINPUT_BIT_DPAD_RIGHT, 7849, -7849), {}},
        {0, pad(XINPUT_BIT_DPAD_RIGHT, 0, 20000), {held(SC_UP), ext(EXT_UP)}},
        {0, pad(XINPUT_BIT_DPAD_RIGHT, 0, -32768), {released(SC_UP), held(SC_DOWN), ext(EXT_DOWN)}},
        {0,
         pad(XINPUT_BIT_DPAD_RIGHT | XINPUT_BIT_BACK | XINPUT_BIT_X, 0, -32768),
         {held(SC_ESCAPE), typed(27), held(SC_S)}},
        // B, Y, shoulders and stick clicks do nothing; Start is Enter like A.
        {1, pad(XINPUT_BIT_B | XINPUT_BIT_Y | LEFT_SHOULDER | LEFT_THUMB), {}},
        {1,
         pad(XINPUT_BIT_START, -30000),
         {held(SC_ENTER), typed(13), held(SC_LEFT), ext(EXT_LEFT)}},
        // Unplugged: what that controller held is let go, once.
        {0, GONE, {released(SC_RIGHT), released(SC_DOWN), released(SC_ESCAPE), released(SC_S)}},
        {0, GONE, {}},
        // Plugged in again with A down: it counts at once.
        {0, pad(XINPUT_BIT_A), {typed(13)}},  // Enter is held by slot 1's Start already
        {1, GONE, {released(SC_LEFT)}},
        {0, pad(0), {released(SC_ENTER)}},
        {XINPUT_SLOTS, pad(XINPUT_BIT_A), {}},  // no such slot
        {-1, pad(XINPUT_BIT_A), {}},
    };
    start_afresh();
    for (size_t i = 0; i < std::size(steps); ++i)
        EXPECT_EQ(show(pad_xinput_reading(steps[i].slot, steps[i].reading)), show(steps[i].events))
            << "step " << i;
}

// After a focus change the host has let go of every key: a button held through it counts
// only when pressed anew, as with the other hosts' controllers; the stick counts as it is.
TEST(GamepadXInput, AButtonHeldThroughAFocusChangeWaitsForItsNextPress) {
    start_afresh();
    EXPECT_EQ(show(pad_xinput_reading(2, pad(XINPUT_BIT_A))), show({held(SC_ENTER), typed(13)}));
    pad_forget_all();
    pad_xinput_forget();
    EXPECT_EQ(show(pad_xinput_reading(2, pad(XINPUT_BIT_A, 32767))),
              show({held(SC_RIGHT), ext(EXT_RIGHT)}));
    EXPECT_EQ(show(pad_xinput_reading(2, pad(XINPUT_BIT_A | XINPUT_BIT_BACK, 32767))),
              show({held(SC_ESCAPE), typed(27)}));
    EXPECT_EQ(show(pad_xinput_reading(2, pad(XINPUT_BIT_BACK, 32767))), "");
    EXPECT_EQ(show(pad_xinput_reading(2, pad(XINPUT_BIT_A | XINPUT_BIT_BACK, 32767))),
              show({held(SC_ENTER), typed(13)}));
    start_afresh();
}
