// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Waiting on a late timer of whole milliseconds (the browser's): how early the timer is set
// after what it did lately, and what a wait of each length becomes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/timer_wait.h"

namespace {

TimerLateness noted(const std::vector<double>& lates) {
    TimerLateness l;
    for (const double late : lates) timer_lateness_note(l, late);
    return l;
}

std::vector<double> times(int n, double late) {
    return std::vector<double>(size_t(n), late);
}

std::vector<double> operator+(std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

TEST(TimerWait, LeadIsTheLatenessHalfTheSleepsStayWithin) {
    const struct {
        const char* what;
        std::vector<double> lates;
        double spun_anyway, lead;
        bool fine = false;
    } cases[] = {
        {"nothing known yet", {}, 0.4e-3, TIMER_LEAD_FIRST},
        {"too few sleeps to say", times(7, 0.1e-3), 0.4e-3, TIMER_LEAD_FIRST},
        {"on time within the game's own spin", times(32, 0.3e-3), 0.4e-3, 0.0},
        {"late beyond the game's spin", times(32, 0.9e-3), 0.4e-3, 0.5e-3},
        {"fewer than half far late are passed over", times(16, 0.6e-3) + times(16, 9e-3), 0.0,
         0.6e-3},
        {"more than half far late count, up to the most", times(15, 0.6e-3) + times(17, 9e-3), 0.0,
         TIMER_LEAD_MOST},
        {"an odd number of sleeps", times(5, 0.2e-3) + times(4, 0.7e-3), 0.0, 0.2e-3},
        {"old sleeps forgotten", times(32, 9e-3) + times(32, 0.7e-3), 0.4e-3, 0.3e-3},
        {"early counts as on time", times(32, -0.5e-3), 0.0, 0.0},
        // A fine timer sleeps into the game's spin by as much as it is not late.
        {"fine: on time within the spin", times(32, 0.15e-3), 0.4e-3, -0.25e-3, true},
        {"fine: never late", times(32, 0.0), 0.4e-3, -0.4e-3, true},
        {"fine: late beyond the spin", times(32, 0.9e-3), 0.4e-3, 0.5e-3, true},
        {"fine: nothing known yet", {}, 0.4e-3, TIMER_LEAD_FIRST, true},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(timer_lead(noted(c.lates), c.spun_anyway, c.fine), c.lead, 1e-9) << c.what;
}

TEST(TimerWait, PlanSleepsLongWaitsYieldsShortOnesAndSpinsTheLastStretch) {
    using P = TimerWaitPlan;
    const struct {
        const char* what;
        TimerWaitAsk ask;
        P::Kind kind;
        double ms;
    } cases[] = {
        {"no wait", {0.0, 0.0, false, 0.0, false}, P::spin, 0},
        {"no wait, turn overdue", {-1.0, 0.0, false, 0.0, true}, P::spin, 0},
        {"the menu's tick, timer early by its lead",
         {95.7e-3, 0.6e-3, false, 0.0, false},
         P::sleep,
         95},
        {"long enough to sleep", {5.0e-3, 0.0, false, 0.0, false}, P::sleep, 5},
        {"long enough, but not after the lead", {5.0e-3, 4.5e-3, false, 0.0, false}, P::yield, 0},
        {"a wipe's step", {4.6e-3, 0.3e-3, false, 0.0, false}, P::sleep, 4},
        {"two deadlines close together", {2.2e-3, 0.1e-3, false, 0.0, false}, P::sleep, 2},
        {"a game-over picture's wait", {1.6e-3, 0.0, false, 0.0, false}, P::yield, 0},
        {"the last stretch", {1.1e-3, 0.0, false, 0.0, false}, P::spin, 0},
        {"the last stretch, turn overdue", {0.8e-3, 0.0, false, 0.0, true}, P::yield, 0},
        {"a frame due, a fall step", {39.5e-3, 0.5e-3, true, 3e-3, false}, P::sleep, 39},
        {"a frame due, too short to sleep", {15e-3, 0.0, true, 3e-3, false}, P::yield, 0},
        {"a frame due, too little left for it", {2.5e-3, 0.0, true, 3e-3, false}, P::spin, 0},
        {"a frame due, overdue", {2.5e-3, 0.0, true, 3e-3, true}, P::yield, 0},
        {"a wipe's step in the wipe", {4.6e-3, 0.3e-3, false, 0.0, false, true}, P::yield, 0},
        {"a fall step in a show", {39.5e-3, 0.5e-3, false, 0.0, false, true}, P::sleep, 39},
        // A fine timer sleeps to the fraction of a millisecond, past the game's end of the
        // wait with a lead below 0; short waits and shows are yielded as before.
        {"fine: the menu's tick",
         {95.7e-3, 0.6e-3, false, 0.0, false, false, true},
         P::sleep,
         95.1},
        {"fine: into the game's spin",
         {95.7e-3, -0.25e-3, false, 0.0, false, false, true},
         P::sleep,
         95.95},
        {"fine: a game-over picture's wait",
         {1.6e-3, -0.25e-3, false, 0.0, false, false, true},
         P::yield,
         0},
        {"fine: a wipe's step in the wipe",
         {4.6e-3, -0.25e-3, false, 0.0, false, true, true},
         P::yield,
         0},
    };
    for (const auto& c : cases) {
        const P plan = timer_wait_plan(c.ask);
        EXPECT_EQ(plan.kind, c.kind) << c.what;
        if (c.kind == P::sleep) {
            EXPECT_NEAR(plan.ms, c.ms, 1e-9) << c.what;
        }
    }
}
