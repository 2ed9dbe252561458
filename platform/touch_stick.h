// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The playfield of a touch screen as a stick: the first finger down is the stick and the
// point it touched down is the centre; while the finger is further than a dead zone from
// there, the cursor key of the direction it lies in most is held, as if held on a keyboard
// (a short flick is one step, as a short tap of a key is), and lifting the finger lets it go.
// A touch that ends quickly without ever leaving the dead zone is a click of the left button
// alone, which does not move the game's pointer. Other fingers are ignored while the stick
// is down. The host hands over its touches as plain numbers (positions in any unit, with the
// page's shown width in the same unit; times from its clock in seconds) and delivers what
// comes back: the keys with pad_deliver, a click as a press and release of the left button.
// Pure.
#pragma once

#include "platform/gamepad.h"

// The dead zone's radius as a share of the page's shown width; a held direction is let go
// only once the finger is back inside this share of that radius, so that a finger resting
// on the edge does not step again and again.
constexpr double TOUCH_DEAD_ZONE = 0.05;
constexpr double TOUCH_LET_GO = 0.75;
// A touch this short (seconds) that never left the dead zone is a click.
constexpr double TOUCH_CLICK_MOST = 0.3;
// A held direction gives way to another only when the finger lies this much further along
// the other (a finger on the diagonal does not flip between the two).
constexpr double TOUCH_TURN = 1.25;

struct TouchEvents {
    PadEvents keys;      // cursor keys held and let go, and the keys they type
    bool click = false;  // the left button pressed and released
};

TouchEvents touch_down(int id, double x, double y, double now);
TouchEvents touch_move(int id, double x, double y, double shown_width);
TouchEvents touch_up(int id, double x, double y, double shown_width, double now);
// The browser took the touches over (a gesture of its own, the page left): what the stick
// held is let go, and no click comes of it.
TouchEvents touch_cancel();
// Forgets the stick without letting anything go (the host has just released every key, as
// on a focus change); the finger still down then counts no more.
void touch_forget();
