// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/trace.h"

#include <cstdio>

#include "platform/host.h"

static bool tracing = false;

void trace_enable(bool on) {
    tracing = on;
}

void trace_due(const char* what, double due) {
    if (!tracing) return;
    const double now = host_clock();
    std::fprintf(stderr, "graboglumps: trace %s %.6f %.6f\n", what, now, now - due);
}

void trace_mark(const char* what) {
    if (!tracing) return;
    std::fprintf(stderr, "graboglumps: trace %s %.6f 0\n", what, host_clock());
}
