// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The real game on the real SDL host with a virtual game controller, for the end-to-end test
// of controllers. The controller is worked by lines read from the file named by
// GRABO_PAD_COMMANDS (a named pipe the test writes into):
//   attach            plugs a controller in     detach      pulls it out
//   button B 1|0      presses or lets go of SDL game controller button B
//   axis A VALUE      moves SDL game controller axis A
// Each command answers "pad: <command>" on stdout once done (attach: once the game has opened
// the controller).
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "world/startup.h"

namespace {

int device = -1;
SDL_Joystick* joystick = nullptr;

void attach() {
    SDL_VirtualJoystickDesc desc;
    std::memset(&desc, 0, sizeof desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
    desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
    desc.name = "Test pad";
    device = SDL_JoystickAttachVirtualEx(&desc);
    joystick = device >= 0 ? SDL_JoystickOpen(device) : nullptr;
    if (!joystick) {
        std::fprintf(stderr, "pad: attach failed: %s\n", SDL_GetError());
        return;
    }
    // Done once the game has opened it (at its next pump of events): SDL reports only the
    // changes of an open controller, so a button pressed before that would never reach the
    // game (a loaded machine showed it).
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    for (int waited = 0; !SDL_GameControllerFromInstanceID(id); waited += 5) {
        if (waited >= 10000) {
            std::fprintf(stderr, "pad: the game did not open the controller within 10 s\n");
            return;
        }
        SDL_Delay(5);
    }
}

void detach() {
    if (joystick) SDL_JoystickClose(joystick);
    joystick = nullptr;
    if (device >= 0) SDL_JoystickDetachVirtual(device);
    device = -1;
}

void run_commands(std::string path) {
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string what;
        int a = 0, b = 0;
        words >> what >> a >> b;
        if (what == "attach")
            attach();
        else if (what == "detach")
            detach();
        else if (what == "button" && joystick)
            SDL_JoystickSetVirtualButton(joystick, a, Uint8(b));
        else if (what == "axis" && joystick)
            SDL_JoystickSetVirtualAxis(joystick, a, Sint16(b));
        else
            std::fprintf(stderr, "pad: cannot do '%s'\n", line.c_str());
        // A real controller's driver delivers every change as its own event; the virtual one
        // only shows its state at an update, which would merge a quick press and release.
        SDL_JoystickUpdate();
        std::printf("pad: %s\n", line.c_str());
    }
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const char* commands = SDL_getenv("GRABO_PAD_COMMANDS");
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (!commands || SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        std::fprintf(stderr, "pad: no GRABO_PAD_COMMANDS or no joysticks: %s\n", SDL_GetError());
        return 2;
    }
    std::thread(run_commands, std::string(commands)).detach();
    game_main();
    return 0;
}
