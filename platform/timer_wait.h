// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Waiting where the only sleep is a timer that fires late by an amount of its own (a web
// page's): the timer is set to end early by about as much as it has lately been late, and the
// game spins the rest on the clock. So an idle game wakes once for each deadline. A page's
// timers run in whole milliseconds, and the game spins the fraction of a millisecond they
// cannot hit; a cross-origin isolated page has a fine timer (`Atomics.waitAsync`, whose
// timeout is any fraction of a millisecond), and spins next to nothing. Waits too short for
// the timer, and the browser's turn for drawing a frame, are yielded.
// Pure: the browser host feeds in its readings and does what the plan says.
#pragma once
#include <array>

// How late the timer fired at the last sleeps that it ended (not input), in seconds.
struct TimerLateness {
    std::array<double, 32> recent{};
    int count = 0;  // how many of `recent` hold a sleep (up to its size)
    int next = 0;   // where the next one goes
};
void timer_lateness_note(TimerLateness& l, double late);

// How long before the end of a wait the timer is set: the lateness that half the sleeps
// stayed within lately, less the stretch the game spins before every deadline anyway
// (`spun_anyway`), up to TIMER_LEAD_MOST. The timer's whole milliseconds leave another half
// a millisecond on average, so a sleep later than that mostly still ends in time; one set for
// the rarer late ones would cost every wake a longer spin, and those are late because the
// machine is busy, which a spin does not mend either. A whole-millisecond timer's lead is at
// least 0. A `fine` timer, which hits its moment but for its own lateness, sleeps into the
// game's spin by as much as it is seldom late (a lead down to -spun_anyway): half its wakes
// come a little before the deadline and half a little after it, by the spread of its
// lateness (some tenths of a millisecond), and hardly any wake spins. Before enough sleeps
// are known, TIMER_LEAD_FIRST.
constexpr double TIMER_LEAD_FIRST = 1e-3;
constexpr double TIMER_LEAD_MOST = 1e-3;
double timer_lead(const TimerLateness& l, double spun_anyway, bool fine = false);

// What to do with a wait of `seconds` (the game then reads the clock and calls again, or
// spins what is left).
struct TimerWaitPlan {
    enum Kind {
        spin,   // return at once
        yield,  // the browser's turn without a delay
        sleep,  // a timer of `ms` milliseconds (input ends it early)
    } kind = spin;
    double ms = 0.0;  // whole, but for a fine timer
};
struct TimerWaitAsk {
    double seconds = 0.0;
    double lead = 0.0;  // timer_lead
    // Pixels went to the canvas since the browser's last turn, and the turn that shows them
    // (drawing a frame, which can take a millisecond or more) is wanted only with at least
    // `frame_before` left of the wait.
    bool frame_due = false;
    double frame_before = 0.0;
    // The browser must have its turn now, short as the wait may be: the game has not given
    // it one for long, or a frame has been due for long.
    bool turn_overdue = false;
    // The game has slept no long sleep for a while: it runs a show of short steps.
    bool in_show = false;
    // The timer takes fractions of a millisecond.
    bool fine = false;
};
// Waits shorter than this (the game-over show's 2 ms pictures) are not slept: a timer's
// lateness would cost pictures. They are spent in zero-delay yields, which give the browser
// its turn (to draw frames, to take input) and come back within tenths of a millisecond,
// and the last NO_YIELD_BEFORE is spun (a yield can take that long).
constexpr double TIMER_SLEEP_AT_LEAST = 2e-3;
constexpr double NO_YIELD_BEFORE = 1.2e-3;
// With a frame due the browser draws it at its next refresh, within a sixtieth of a second:
// a sleep at least this long has it drawn well before its end. Before a shorter one the
// browser has a turn of its own, while `frame_before` is left.
constexpr double TIMER_SLEEP_WITH_FRAME_AT_LEAST = 20e-3;
// In a show of short steps (the wipe's 5 ms) the timer's lateness would add up over hundreds
// of steps: there waits shorter than this are yielded too. (Two of the game's periods that
// fall a few milliseconds apart are slept.)
constexpr double TIMER_SHOW_STEP_MOST = 10e-3;
TimerWaitPlan timer_wait_plan(const TimerWaitAsk& ask);
