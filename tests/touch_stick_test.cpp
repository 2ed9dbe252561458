// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The playfield as a touch stick: the dead zone around where the finger touched down, the
// direction it lies in most, turning and letting go without flicker at the edges, taps as
// clicks, flicks, a second finger, a cancel and a focus change.
#include <gtest/gtest.h>

#include <iterator>

#include "platform/input.h"
#include "platform/touch_stick.h"
#include "tests/pad_events.h"

namespace {

// A page shown 400 wide: the dead zone's radius is 20, a held direction is let go inside 15.
constexpr double WIDTH = 400.0;
constexpr double X0 = 100.0, Y0 = 200.0;  // where the finger touches down

enum Kind { DOWN, MOVE, UP, CANCEL };
struct Step {
    Kind kind;
    int id;
    double dx, dy;  // from (X0, Y0)
    double now;
    PadEvents keys;
    bool click;
};

TouchEvents apply(const Step& s) {
    switch (s.kind) {
        case DOWN:
            return touch_down(s.id, X0 + s.dx, Y0 + s.dy, s.now);
        case MOVE:
            return touch_move(s.id, X0 + s.dx, Y0 + s.dy, WIDTH);
        case UP:
            return touch_up(s.id, X0 + s.dx, Y0 + s.dy, WIDTH, s.now);
        default:
            return touch_cancel();
    }
}

void run(const char* name, std::initializer_list<Step> steps) {
    touch_forget();
    int i = 0;
    for (const Step& s : steps) {
        const TouchEvents out = apply(s);
        EXPECT_EQ(show(out.keys), show(s.keys)) << name << ", step " << i;
        EXPECT_EQ(out.click, s.click) << name << ", step " << i;
        ++i;
    }
}

const PadEvents NOTHING;
const PadEvents RIGHT{held(SC_RIGHT), ext(EXT_RIGHT)};
const PadEvents LEFT{held(SC_LEFT), ext(EXT_LEFT)};
const PadEvents UP_KEY{held(SC_UP), ext(EXT_UP)};
const PadEvents DOWN_KEY{held(SC_DOWN), ext(EXT_DOWN)};

PadEvents then(PadEvent first, const PadEvents& more) {
    PadEvents out{first};
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

}  // namespace

TEST(TouchStick, TheDirectionTheFingerLiesInMostIsHeldBeyondTheDeadZone) {
    run("a drag around the centre",
        {
            {DOWN, 7, 0, 0, 1.0, NOTHING, false},
            {MOVE, 7, 19, 5, 0, NOTHING, false},  // 19.6 from the centre: inside
            {MOVE, 7, 21, 5, 0, RIGHT, false},
            {MOVE, 7, 80, -30, 0, NOTHING, false},  // further the same way: nothing new
            // Turning needs the other direction 1.25 times as far as the held one.
            {MOVE, 7, 40, -49, 0, NOTHING, false},
            {MOVE, 7, 40, -51, 0, then(released(SC_RIGHT), UP_KEY), false},
            {MOVE, 7, 40, -45, 0, NOTHING, false},
            // Straight across to the other side: the held key goes at once.
            {MOVE, 7, 0, 30, 0, then(released(SC_UP), DOWN_KEY), false},
            {MOVE, 7, -30, 10, 0, then(released(SC_DOWN), LEFT), false},
            // Back towards the centre: let go only well inside the edge.
            {MOVE, 7, -16, 0, 0, NOTHING, false},
            {MOVE, 7, -14, 0, 0, {released(SC_LEFT)}, false},
            {MOVE, 7, -19, 0, 0, NOTHING, false},
            {MOVE, 7, 0, -21, 0, UP_KEY, false},
            // It left the dead zone, so even a quick touch is no click.
            {UP, 7, 0, -21, 1.2, {released(SC_UP)}, false},
            {MOVE, 7, 50, 0, 0, NOTHING, false},  // lifted: its id counts no more
        });
}

TEST(TouchStick, TapsAreClicksAndFlicksAreSteps) {
    run("a tap", {{DOWN, 1, 0, 0, 5.0, NOTHING, false},
                  {MOVE, 1, 3, -4, 0, NOTHING, false},
                  {UP, 1, 3, -4, 5.0 + TOUCH_CLICK_MOST, NOTHING, true}});
    run("a long press",
        {{DOWN, 1, 0, 0, 5.0, NOTHING, false}, {UP, 1, 0, 0, 5.31, NOTHING, false}});
    run("a flick seen only at its ends",
        {{DOWN, 2, 0, 0, 5.0, NOTHING, false},
         {UP, 2, 0, 40, 5.05, then(held(SC_DOWN), {ext(EXT_DOWN), released(SC_DOWN)}), false}});
    run("out and back in before lifting", {{DOWN, 3, 0, 0, 5.0, NOTHING, false},
                                           {MOVE, 3, -25, 0, 0, LEFT, false},
                                           {MOVE, 3, 0, 0, 0, {released(SC_LEFT)}, false},
                                           {UP, 3, 0, 0, 5.1, NOTHING, false}});
    // A dead zone of a page not yet laid out is no zone: every move leaves it.
    touch_forget();
    touch_down(4, X0, Y0, 0.0);
    EXPECT_EQ(show(touch_move(4, X0 + 1, Y0, 0.0).keys), show(RIGHT));
    touch_cancel();
}

TEST(TouchStick, OtherFingersAreIgnoredWhileTheStickIsDown) {
    run("a second finger",
        {
            {DOWN, 1, 0, 0, 0.0, NOTHING, false},
            {MOVE, 1, 30, 0, 0, RIGHT, false},
            {DOWN, 2, 200, 0, 0.1, NOTHING, false},
            {MOVE, 2, 200, 100, 0, NOTHING, false},
            {UP, 2, 200, 100, 0.2, NOTHING, false},  // quick, but not the stick: no click
            {MOVE, 1, 31, 0, 0, NOTHING, false},
            {DOWN, 3, 0, 0, 0.3, NOTHING, false},
            {UP, 1, 31, 0, 0.4, {released(SC_RIGHT)}, false},
            // The finger that came while the stick was down stays ignored...
            {MOVE, 3, 0, 50, 0, NOTHING, false},
            {UP, 3, 0, 50, 0.5, NOTHING, false},
            // ... and the next one down is the stick.
            {DOWN, 4, 0, 0, 0.6, NOTHING, false},
            {UP, 4, 0, 0, 0.7, NOTHING, true},
        });
}

TEST(TouchStick, ACancelLetsGoAndAForgetDropsTheFingerSilently) {
    run("a cancel",
        {
            {DOWN, 1, 0, 0, 0.0, NOTHING, false},
            {MOVE, 1, 0, 30, 0, DOWN_KEY, false},
            {CANCEL, 0, 0, 0, 0, {released(SC_DOWN)}, false},
            {UP, 1, 0, 30, 0.1, NOTHING, false},
            {CANCEL, 0, 0, 0, 0, NOTHING, false},
            {DOWN, 2, 0, 0, 0.2, NOTHING, false},  // no click from a cancelled tap either
            {CANCEL, 0, 0, 0, 0, NOTHING, false},
            {UP, 2, 0, 0, 0.3, NOTHING, false},
        });
    // A focus change: the host let go of every key itself.
    touch_forget();
    touch_down(5, X0, Y0, 1.0);
    EXPECT_EQ(show(touch_move(5, X0 + 30, Y0, WIDTH).keys), show(RIGHT));
    touch_forget();
    EXPECT_EQ(show(touch_move(5, X0, Y0 + 30, WIDTH).keys), "");
    const TouchEvents up = touch_up(5, X0, Y0, WIDTH, 1.1);
    EXPECT_EQ(show(up.keys), "");
    EXPECT_FALSE(up.click);
}
