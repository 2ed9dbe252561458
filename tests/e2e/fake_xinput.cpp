// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// A stand-in for xinput1_4.dll, for the end-to-end test of the Windows host's controllers
// (tests/e2e/windows_gamepad.sh puts it into the Wine prefix's system32 in place of Wine's
// own). It reports the controllers written in the file named by GRABO_FAKE_XINPUT, read again
// at every call: one line per slot that has a controller, "SLOT BUTTONS X Y" with the buttons
// in hex as XINPUT_GAMEPAD has them and the left stick as XInput has it (y upwards).
#include <windows.h>

#include <cstdio>

namespace {

struct Gamepad {
    WORD buttons;
    BYTE left_trigger, right_trigger;
    SHORT thumb_lx, thumb_ly, thumb_rx, thumb_ry;
};
struct State {
    DWORD packet;
    Gamepad pad;
};

}  // namespace

extern "C" __declspec(dllexport) DWORD WINAPI XInputGetState(DWORD slot, State* state) {
    char path[MAX_PATH];
    const DWORD n = GetEnvironmentVariableA("GRABO_FAKE_XINPUT", path, MAX_PATH);
    FILE* file = n > 0 && n < MAX_PATH ? std::fopen(path, "r") : nullptr;
    if (!file) return ERROR_DEVICE_NOT_CONNECTED;
    unsigned line_slot = 0, buttons = 0;
    int x = 0, y = 0;
    DWORD result = ERROR_DEVICE_NOT_CONNECTED;
    while (std::fscanf(file, "%u %x %d %d", &line_slot, &buttons, &x, &y) == 4) {
        if (line_slot != slot) continue;
        *state = State{};
        state->packet = buttons ^ DWORD(x << 16) ^ DWORD(y);  // changes with the state
        state->pad.buttons = WORD(buttons);
        state->pad.thumb_lx = SHORT(x);
        state->pad.thumb_ly = SHORT(y);
        result = ERROR_SUCCESS;
    }
    std::fclose(file);
    return result;
}
