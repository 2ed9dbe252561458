// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Controllers read through XInput (the Windows host polls up to four) turned into the shared
// gamepad mapping's reports (platform/gamepad.h): the buttons, the d-pad and the left stick,
// with the stick's dead zone of that mapping. Pure: the host hands over each reading as
// plain numbers.
#pragma once
#include <cstdint>

#include "platform/gamepad.h"

constexpr int XINPUT_SLOTS = 4;

// XINPUT_GAMEPAD's button bits, as xinput.h defines them.
constexpr uint16_t XINPUT_BIT_DPAD_UP = 0x0001;
constexpr uint16_t XINPUT_BIT_DPAD_DOWN = 0x0002;
constexpr uint16_t XINPUT_BIT_DPAD_LEFT = 0x0004;
constexpr uint16_t XINPUT_BIT_DPAD_RIGHT = 0x0008;
constexpr uint16_t XINPUT_BIT_START = 0x0010;
constexpr uint16_t XINPUT_BIT_BACK = 0x0020;
constexpr uint16_t XINPUT_BIT_A = 0x1000;
constexpr uint16_t XINPUT_BIT_B = 0x2000;
constexpr uint16_t XINPUT_BIT_X = 0x4000;
constexpr uint16_t XINPUT_BIT_Y = 0x8000;

// One reading of a slot: whether a controller is there, and its XINPUT_GAMEPAD buttons and
// left stick (x grows to the right, y upwards, as XInput has them).
struct XInputReading {
    bool connected = false;
    uint16_t buttons = 0;
    int16_t thumb_lx = 0;
    int16_t thumb_ly = 0;
};

// What a reading of slot 0..3 changes, for pad_deliver: buttons and stick directions held or
// let go (a reading that repeats the last gives nothing), or, when the controller is gone,
// everything it held let go.
PadEvents pad_xinput_reading(int slot, const XInputReading& reading);
// With pad_forget_all (a focus change): the buttons down at each slot's next reading count
// only once they have been let go and pressed anew.
void pad_xinput_forget();
