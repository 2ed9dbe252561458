// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/trace.h"

#include <cstdio>

#include "platform/host.h"

static bool tracing = false;
static void (*line_writer)(const char*) = nullptr;

void trace_enable(bool on, void (*write_line)(const char* line)) {
    tracing = on;
    line_writer = write_line;
}

// A timed action with how late it was taken, or a plain mark (late = nullptr).
static void write(const char* what, double now, const double* late) {
    char line[160];
    if (late)
        std::snprintf(line, sizeof line, "graboglumps: trace %s %.6f %.6f", what, now, *late);
    else
        std::snprintf(line, sizeof line, "graboglumps: trace %s %.6f 0", what, now);
    if (line_writer)
        line_writer(line);
    else
        std::fprintf(stderr, "%s\n", line);
}

void trace_due(const char* what, double due) {
    if (!tracing) return;
    const double now = host_clock();
    const double late = now - due;
    write(what, now, &late);
}

void trace_mark(const char* what) {
    if (!tracing) return;
    write(what, host_clock(), nullptr);
}
