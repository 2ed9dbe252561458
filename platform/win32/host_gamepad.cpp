// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Game controllers on XInput, loaded when the game starts (xinput1_4.dll from Windows 8 on,
// else xinput9_1_0.dll from Windows' own folder; with neither the game plays without them).
// XInput is polled: the controllers present at each pump, the empty slots once a second and
// after Windows reports a device change, as reading an empty slot takes time. The readings
// go through the shared mapping (platform/gamepad_xinput.h), as SDL's controllers do.
#include <windows.h>

#include <xinput.h>

#include <cstdio>

#include "platform/gamepad_xinput.h"
#include "platform/input.h"
#include "platform/win32/host_win32.h"

static_assert(XINPUT_BIT_DPAD_UP == XINPUT_GAMEPAD_DPAD_UP &&
                  XINPUT_BIT_DPAD_DOWN == XINPUT_GAMEPAD_DPAD_DOWN &&
                  XINPUT_BIT_DPAD_LEFT == XINPUT_GAMEPAD_DPAD_LEFT &&
                  XINPUT_BIT_DPAD_RIGHT == XINPUT_GAMEPAD_DPAD_RIGHT &&
                  XINPUT_BIT_START == XINPUT_GAMEPAD_START &&
                  XINPUT_BIT_BACK == XINPUT_GAMEPAD_BACK && XINPUT_BIT_A == XINPUT_GAMEPAD_A &&
                  XINPUT_BIT_B == XINPUT_GAMEPAD_B && XINPUT_BIT_X == XINPUT_GAMEPAD_X &&
                  XINPUT_BIT_Y == XINPUT_GAMEPAD_Y,
              "the button bits are xinput.h's");

namespace {

using GetStateCall = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);
GetStateCall get_state = nullptr;

bool connected[XINPUT_SLOTS];
constexpr double SEARCH_INTERVAL = 1.0;
double next_search = 0.0;

}  // namespace

void gamepads_open() {
    if (get_state) return;
    // Only from Windows' own folder: a DLL of that name beside the game is never loaded.
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput9_1_0.dll"}) {
        HMODULE xinput = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!xinput) continue;
        const FARPROC found = GetProcAddress(xinput, "XInputGetState");
        get_state = reinterpret_cast<GetStateCall>(reinterpret_cast<void (*)()>(found));
        if (get_state) return;
        FreeLibrary(xinput);
    }
    std::fprintf(stderr,
                 "graboglumps: no gamepads: neither xinput1_4.dll nor xinput9_1_0.dll is there\n");
}

void gamepads_poll() {
    if (!get_state) return;
    const double now = raw_clock();
    const bool search = now >= next_search;
    if (search) next_search = now + SEARCH_INTERVAL;
    for (int slot = 0; slot < XINPUT_SLOTS; ++slot) {
        if (!connected[slot] && !search) continue;
        XINPUT_STATE state{};
        XInputReading reading;
        reading.connected = get_state(DWORD(slot), &state) == ERROR_SUCCESS;
        if (reading.connected) {
            reading.buttons = state.Gamepad.wButtons;
            reading.thumb_lx = state.Gamepad.sThumbLX;
            reading.thumb_ly = state.Gamepad.sThumbLY;
        }
        connected[slot] = reading.connected;
        pad_deliver(pad_xinput_reading(slot, reading), input_hold_code);
    }
}

void gamepads_search_soon() {
    next_search = 0.0;
}

void gamepads_forget() {
    pad_forget_all();
    pad_xinput_forget();
}
