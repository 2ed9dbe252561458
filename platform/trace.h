// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Timing marks for the measuring scripts (tools/measure_timing.sh): off unless a host turns
// them on (the SDL host with GRABO_TRACE=1); then each mark is one line on stderr,
//   graboglumps: trace <what> <clock> <late>
// with the clock reading when the mark is made and, for a timed action, how many seconds
// after its due moment it was taken (0 for a plain mark).
#pragma once

// The lines go to stderr, or, given a function, to it, one at a time without the line end (the
// web host keeps them for a quiet moment: writing to a browser's console takes a while).
void trace_enable(bool on, void (*write_line)(const char* line) = nullptr);

// A timed action taken: it was due when the clock read `due`.
void trace_due(const char* what, double due);

// A moment: the start of a wipe, a hit.
void trace_mark(const char* what);
