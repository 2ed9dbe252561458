// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// A stand-in game on the real SDL host for the end-to-end tests of the host itself: it
// shows a fixed test picture and reports on stdout, one line each, what the game's input
// calls see (held scan codes, typed keys, the pointer). Typed keys: q ends it with exit code
// 5, c centres the pointer, s plays a missing sound, b sounds the alert, p and u report an
// audio output device plugged in and pulled out (as SDL does).
#include <SDL.h>

#include <cstdio>

#include "platform/host.h"
#include "platform/platform.h"

namespace {

void fill(int x, int y, int w, int h, uint32_t colour) {
    draw_image(x, y, image_create(w, h, colour));
}

// Corners in four colours (placement and orientation), an alpha-0 block in the middle (alpha
// must not matter) and a single pixel (crisp scaling).
void draw_test_picture() {
    screen_lock();
    clear_screen();
    fill(0, 0, 40, 40, 0xFFFF0000u);
    fill(760, 0, 40, 40, 0xFF00FF00u);
    fill(0, 560, 40, 40, 0xFF0000FFu);
    fill(760, 560, 40, 40, 0xFFFFFFFFu);
    fill(380, 280, 40, 40, 0x00000065u);
    fill(201, 151, 1, 1, 0xFFFFFF00u);
    screen_unlock();
}

}  // namespace

int main() {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    screen_open();
    draw_test_picture();
    mouse_set(400, 300);
    std::printf("display %d\n", host_open_screen(SCREEN_WIDTH, SCREEN_HEIGHT) ? 1 : 0);
    std::printf("ready\n");
    bool held[128] = {};
    MouseReading last{400, 300, 0, 0};
    for (;;) {
        for (int code = 0; code < 128; ++code) {
            const bool now = key_down(code);
            if (now != held[code]) std::printf("%s %d\n", now ? "down" : "up", code);
            held[code] = now;
        }
        for (std::string k = key_read(); !k.empty(); k = key_read()) {
            if (k.size() == 2)
                std::printf("ext %d\n", static_cast<unsigned char>(k[1]));
            else
                std::printf("char %d\n", static_cast<unsigned char>(k[0]));
            if (k == "q") program_end(5);
            if (k == "c") mouse_set(400, 300);
            if (k == "s") sound_play("Wave\\missing.wav");
            if (k == "b") host_alert();
            if (k == "p" || k == "u") {
                SDL_Event e{};
                e.adevice.type = k == "p" ? SDL_AUDIODEVICEADDED : SDL_AUDIODEVICEREMOVED;
                e.adevice.which = k == "p" ? 0 : 2;
                SDL_PushEvent(&e);
            }
        }
        const MouseReading m = mouse_get();
        if (m.x != last.x || m.y != last.y || m.buttons != last.buttons)
            std::printf("mouse %d %d %d\n", m.x, m.y, m.buttons);
        last = m;
    }
}
