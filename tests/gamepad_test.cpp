// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Game controllers as the keyboard: which code each button and stick direction holds, what a
// press types, several of them holding one code, the stick's dead zone, unplugging.
#include <gtest/gtest.h>

#include "platform/gamepad.h"
#include "platform/input.h"
#include "tests/pad_events.h"

TEST(Gamepad, EachButtonHoldsItsKeyAndTypesWhatTheKeyTypes) {
    const struct {
        PadButton button;
        PadEvents press;
        PadEvents release;
    } cases[] = {
        {PadButton::dpad_up, {held(SC_UP), ext(EXT_UP)}, {released(SC_UP)}},
        {PadButton::dpad_down, {held(SC_DOWN), ext(EXT_DOWN)}, {released(SC_DOWN)}},
        {PadButton::dpad_left, {held(SC_LEFT), ext(EXT_LEFT)}, {released(SC_LEFT)}},
        {PadButton::dpad_right, {held(SC_RIGHT), ext(EXT_RIGHT)}, {released(SC_RIGHT)}},
        {PadButton::south, {held(SC_ENTER), typed(13)}, {released(SC_ENTER)}},
        {PadButton::start, {held(SC_ENTER), typed(13)}, {released(SC_ENTER)}},
        {PadButton::back, {held(SC_ESCAPE), typed(27)}, {released(SC_ESCAPE)}},
        {PadButton::west, {held(SC_S)}, {released(SC_S)}},
        {PadButton::east, {}, {}},
        {PadButton::north, {}, {}},
        {PadButton::other, {}, {}},
    };
    for (const auto& c : cases) {
        pad_forget_all();
        const int b = int(c.button);
        EXPECT_EQ(show(pad_button(0, c.button, true)), show(c.press)) << b;
        // Hosts that poll report the same state again: nothing new.
        EXPECT_EQ(show(pad_button(0, c.button, true)), "") << b;
        EXPECT_EQ(show(pad_button(0, c.button, false)), show(c.release)) << b;
        EXPECT_EQ(show(pad_button(0, c.button, false)), "") << b;
    }
}

// A and Start on one controller, the d-pad and the stick, two controllers: the code is let go
// when the last of them is; each press still types.
TEST(Gamepad, ACodeHeldBySeveralStaysHeldUntilTheLastLetsGo) {
    pad_forget_all();
    EXPECT_EQ(show(pad_button(1, PadButton::south, true)), show({held(SC_ENTER), typed(13)}));
    EXPECT_EQ(show(pad_button(1, PadButton::start, true)), show({typed(13)}));
    EXPECT_EQ(show(pad_button(1, PadButton::south, false)), "");
    EXPECT_EQ(show(pad_button(1, PadButton::start, false)), show({released(SC_ENTER)}));

    EXPECT_EQ(show(pad_button(1, PadButton::dpad_right, true)),
              show({held(SC_RIGHT), ext(EXT_RIGHT)}));
    EXPECT_EQ(show(pad_axis(1, PadAxis::left_x, 30000)), show({ext(EXT_RIGHT)}));
    EXPECT_EQ(show(pad_button(2, PadButton::dpad_right, true)), show({ext(EXT_RIGHT)}));
    EXPECT_EQ(show(pad_button(1, PadButton::dpad_right, false)), "");
    EXPECT_EQ(show(pad_axis(1, PadAxis::left_x, 0)), "");
    EXPECT_EQ(show(pad_button(2, PadButton::dpad_right, false)), show({released(SC_RIGHT)}));
}

// One axis fed a sequence of readings: a direction is pressed beyond PAD_PRESS and let go
// only inside PAD_RELEASE; a swing through the middle lets go before it presses.
TEST(Gamepad, StickPressesBeyondTheDeadZoneAndLetsGoWithHysteresis) {
    const struct {
        PadAxis axis;
        int value;
        PadEvents events;
    } steps[] = {
        {PadAxis::left_x, 12000, {}},
        {PadAxis::left_x, PAD_PRESS - 1, {}},
        {PadAxis::left_x, PAD_PRESS, {held(SC_RIGHT), ext(EXT_RIGHT)}},
        {PadAxis::left_x, 32767, {}},
        {PadAxis::left_x, 12000, {}},  // back inside the press line: still held
        {PadAxis::left_x, PAD_RELEASE + 1, {}},
        {PadAxis::left_x, PAD_RELEASE, {released(SC_RIGHT)}},
        {PadAxis::left_x, 12000, {}},  // not pressed again below the press line
        {PadAxis::left_x, -32768, {held(SC_LEFT), ext(EXT_LEFT)}},
        {PadAxis::left_x, 32767, {released(SC_LEFT), held(SC_RIGHT), ext(EXT_RIGHT)}},
        // y grows downwards; both axes at once make a diagonal.
        {PadAxis::left_y, -20000, {held(SC_UP), ext(EXT_UP)}},
        {PadAxis::left_y, 20000, {released(SC_UP), held(SC_DOWN), ext(EXT_DOWN)}},
        {PadAxis::left_y, -5000, {released(SC_DOWN)}},
        {PadAxis::other, 32767, {}},
        {PadAxis::left_x, 0, {released(SC_RIGHT)}},
    };
    pad_forget_all();
    int i = 0;
    for (const auto& s : steps)
        EXPECT_EQ(show(pad_axis(7, s.axis, s.value)), show(s.events)) << "step " << i++;
}

TEST(Gamepad, UnpluggingLetsGoOfWhatThatControllerHeld) {
    pad_forget_all();
    pad_button(1, PadButton::west, true);
    pad_button(1, PadButton::back, true);
    pad_axis(1, PadAxis::left_y, 32767);
    pad_button(2, PadButton::back, true);
    EXPECT_EQ(show(pad_removed(1)), show({released(SC_DOWN), released(SC_S)}));
    EXPECT_EQ(show(pad_removed(1)), "");
    EXPECT_EQ(show(pad_removed(3)), "");
    EXPECT_EQ(show(pad_button(2, PadButton::back, false)), show({released(SC_ESCAPE)}));
}

// After a focus change the host has let go of every key: what was down counts again only when
// pressed anew.
TEST(Gamepad, ForgettingDropsTheStateWithoutEvents) {
    pad_forget_all();
    pad_button(1, PadButton::south, true);
    pad_axis(1, PadAxis::left_x, -32768);
    pad_forget_all();
    EXPECT_EQ(show(pad_button(1, PadButton::south, false)), "");
    EXPECT_EQ(show(pad_axis(1, PadAxis::left_x, -32768)), show({held(SC_LEFT), ext(EXT_LEFT)}));
    EXPECT_EQ(show(pad_button(1, PadButton::south, true)), show({held(SC_ENTER), typed(13)}));
    pad_forget_all();
}
