// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Controllers read through the browser's Gamepad API (the web host looks at
// navigator.getGamepads() as it pumps) turned into the shared gamepad mapping's reports
// (platform/gamepad.h). Pads with the "standard" mapping give their face buttons, Back,
// Start, d-pad and left stick; on any other mapping only buttons 0 to 3 (taken as the face
// buttons in the standard order) and axes 0 and 1 (taken as the left stick) are used, which
// most pads have in those places, while Back, Start and the d-pad have no common place
// there. Pure: the host hands over each look as plain data.
#pragma once

#include <vector>

#include "platform/gamepad.h"

// The standard mapping's button indices that the game uses.
constexpr int WEB_PAD_SOUTH = 0, WEB_PAD_EAST = 1, WEB_PAD_WEST = 2, WEB_PAD_NORTH = 3;
constexpr int WEB_PAD_BACK = 8, WEB_PAD_START = 9;
constexpr int WEB_PAD_DPAD_UP = 12, WEB_PAD_DPAD_DOWN = 13, WEB_PAD_DPAD_LEFT = 14,
              WEB_PAD_DPAD_RIGHT = 15;

// One pad as the Gamepad API shows it at a look: its index in navigator.getGamepads(),
// whether it is connected, whether its mapping is "standard", whether each button is
// pressed, and its axes (-1..1; the y axes grow downwards).
struct WebPadSnapshot {
    int index = 0;
    bool connected = false;
    bool standard = false;
    std::vector<bool> buttons;
    std::vector<double> axes;
};

// What a look at every pad the browser lists changes, for pad_deliver: buttons and stick
// directions held or let go (a look that repeats the last gives nothing); a pad seen before
// that is no longer listed, or listed as not connected, lets go of everything it held.
PadEvents pad_web_look(const std::vector<WebPadSnapshot>& pads);
// With pad_forget_all (a focus change): the buttons down at each pad's next look count only
// once they have been let go and pressed anew.
void pad_web_forget();
