// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// What the gamepad mapping and the touch stick give the game's input, written out for the
// tests' comparisons.
#pragma once

#include <string>

#include "platform/gamepad.h"

inline PadEvent held(int code) {
    return {PadEvent::held, code};
}
inline PadEvent released(int code) {
    return {PadEvent::released, code};
}
inline PadEvent typed(int c) {
    return {PadEvent::typed, c};
}
inline PadEvent ext(int code) {
    return {PadEvent::typed_extended, code};
}

inline std::string show(const PadEvents& events) {
    static const char* kinds[] = {"held", "released", "typed", "ext"};
    std::string s;
    for (const PadEvent& e : events)
        s += std::string(kinds[e.kind]) + " " + std::to_string(e.code) + "; ";
    return s;
}
