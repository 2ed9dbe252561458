// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/touch_stick.h"

#include <cmath>

#include "platform/input.h"

namespace {

enum Direction { NONE, UP, DOWN, LEFT, RIGHT };

struct DirectionKeys {
    int code, extended;
};
constexpr DirectionKeys KEYS[] = {
    {0, 0}, {SC_UP, EXT_UP}, {SC_DOWN, EXT_DOWN}, {SC_LEFT, EXT_LEFT}, {SC_RIGHT, EXT_RIGHT}};

struct Stick {
    bool down = false;
    int id = 0;
    double centre_x = 0.0, centre_y = 0.0;
    double since = 0.0;
    Direction held = NONE;
    bool left_dead_zone = false;
};
Stick stick;

// How far the finger lies along a direction from the centre.
double along(Direction d, double dx, double dy) {
    switch (d) {
        case UP:
            return -dy;
        case DOWN:
            return dy;
        case LEFT:
            return -dx;
        case RIGHT:
            return dx;
        default:
            return 0.0;
    }
}

void hold(Direction d, PadEvents& out) {
    if (d == stick.held) return;
    if (stick.held != NONE) out.push_back({PadEvent::released, KEYS[stick.held].code});
    stick.held = d;
    if (d == NONE) return;
    out.push_back({PadEvent::held, KEYS[d].code});
    out.push_back({PadEvent::typed_extended, KEYS[d].extended});
}

// The finger is at (x, y): the direction it holds from now on.
void follow(double x, double y, double shown_width, PadEvents& out) {
    const double dx = x - stick.centre_x, dy = y - stick.centre_y;
    const double distance = std::hypot(dx, dy);
    const double zone = TOUCH_DEAD_ZONE * (shown_width > 0.0 ? shown_width : 0.0);
    if (!(distance > zone * (stick.held == NONE ? 1.0 : TOUCH_LET_GO))) {
        hold(NONE, out);
        return;
    }
    stick.left_dead_zone = true;
    const Direction most =
        std::fabs(dx) >= std::fabs(dy) ? (dx < 0 ? LEFT : RIGHT) : (dy < 0 ? UP : DOWN);
    const double kept = along(stick.held, dx, dy);
    if (stick.held == NONE || kept <= 0.0 || along(most, dx, dy) > TOUCH_TURN * kept)
        hold(most, out);
}

}  // namespace

TouchEvents touch_down(int id, double x, double y, double now) {
    if (stick.down) return {};
    stick = Stick();
    stick.down = true;
    stick.id = id;
    stick.centre_x = x;
    stick.centre_y = y;
    stick.since = now;
    return {};
}

TouchEvents touch_move(int id, double x, double y, double shown_width) {
    TouchEvents out;
    if (stick.down && id == stick.id) follow(x, y, shown_width, out.keys);
    return out;
}

TouchEvents touch_up(int id, double x, double y, double shown_width, double now) {
    TouchEvents out;
    if (!stick.down || id != stick.id) return out;
    // Where it lifted counts as a last move: a flick reported only by its ends is a step.
    follow(x, y, shown_width, out.keys);
    hold(NONE, out.keys);
    out.click = !stick.left_dead_zone && now - stick.since <= TOUCH_CLICK_MOST;
    stick = Stick();
    return out;
}

TouchEvents touch_cancel() {
    TouchEvents out;
    hold(NONE, out.keys);
    stick = Stick();
    return out;
}

void touch_forget() {
    stick = Stick();
}
