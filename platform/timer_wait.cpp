// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/timer_wait.h"

#include <algorithm>
#include <cmath>

namespace {
// Fewer sleeps than this say too little about the timer's lateness.
constexpr int LATENESS_KNOWN_AFTER = 8;
}  // namespace

void timer_lateness_note(TimerLateness& l, double late) {
    l.recent[size_t(l.next)] = std::max(late, 0.0);
    l.next = (l.next + 1) % int(l.recent.size());
    l.count = std::min(l.count + 1, int(l.recent.size()));
}

double timer_lead(const TimerLateness& l, double spun_anyway, bool fine) {
    if (l.count < LATENESS_KNOWN_AFTER) return TIMER_LEAD_FIRST;
    auto sorted = l.recent;
    const auto end = sorted.begin() + l.count;
    // The smallest lateness that at least half the sleeps stayed within.
    const auto at = sorted.begin() + (l.count + 1) / 2 - 1;
    std::nth_element(sorted.begin(), at, end);
    return std::clamp(*at - spun_anyway, fine ? -spun_anyway : 0.0, TIMER_LEAD_MOST);
}

TimerWaitPlan timer_wait_plan(const TimerWaitAsk& ask) {
    TimerWaitPlan plan;
    if (!(ask.seconds > 0.0)) return plan;
    double ms = (ask.seconds - ask.lead) * 1000.0;
    if (!ask.fine) ms = std::floor(ms);
    double sleep_at_least = ask.frame_due ? TIMER_SLEEP_WITH_FRAME_AT_LEAST : TIMER_SLEEP_AT_LEAST;
    if (ask.in_show) sleep_at_least = std::max(sleep_at_least, TIMER_SHOW_STEP_MOST);
    if (ask.seconds >= sleep_at_least && ms >= 1.0) {
        plan.kind = TimerWaitPlan::sleep;
        plan.ms = ms;
    } else if (ask.seconds >= (ask.frame_due ? ask.frame_before : NO_YIELD_BEFORE) ||
               ask.turn_overdue) {
        plan.kind = TimerWaitPlan::yield;
    }
    return plan;
}
