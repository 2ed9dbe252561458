// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "frontend/menu.h"

#include "frontend/high_scores.h"
#include "frontend/passwords.h"
#include "frontend/title.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "platform/text.h"
#include "platform/trace.h"
#include "presentation/sound_effects.h"
#include "presentation/sprites.h"
#include "world/play.h"
#include "world/world_state.h"

int32_t menu_selection;
int32_t mouse_buttons;

constexpr double MENU_TICK = 0.1;
constexpr int32_t MENU_ENTRIES = 4;
constexpr int32_t MENU_MARKER_X = 300;

static float menu_time;  // clock reading of the last menu tick

static void print_sound_entry() {
    text_locate(36, 40);
    text_print(sound_on == 1 ? "SOUND EIN" : "SOUND AUS", true);
}

static void print_entries() {
    text_locate(30, 40);
    text_print("SPIEL BEENDEN", true);
    text_locate(27, 40);
    text_print("SPIEL STARTEN STUFE:", false);
    text_print_int(level, true);
    text_locate(33, 40);
    text_print("PASSWORT EINGEBEN", true);
    print_sound_entry();
}

static void erase_marker() {
    draw_image(MENU_MARKER_X, 400, sprites[SPR_MARKER_ERASER]);
}

static void select_up() {
    if (menu_selection > 1) {
        --menu_selection;
        play_ping();
    }
    erase_marker();
}

static void select_down() {
    if (menu_selection < MENU_ENTRIES) {
        ++menu_selection;
        play_ping();
    }
    erase_marker();
}

// One menu tick; true when a game is to start.
static bool menu_tick() {
    trace_due("menu", menu_time + MENU_TICK);
    menu_time = float(clock_seconds());
    const MouseReading m = mouse_get();
    mouse_x = m.x;
    mouse_y = m.y;
    mouse_buttons = m.buttons;
    // The pointer is a relative control; a reading without a position is no push at all.
    const bool pointer_known = mouse_y != -1;
    if (pointer_known && mouse_y < 290) {
        select_up();
        mouse_set(400, 300);
    }
    if (pointer_known && mouse_y > 310) {
        select_down();
        mouse_set(400, 300);
    }
    if (key_down(SC_ESCAPE)) program_end(0);
    if (key_down(SC_UP)) select_up();
    if (key_down(SC_DOWN)) select_down();
    // Every look takes a latched tap, so both keys are looked at in every tick: a tap in the
    // same tick as a click must not stay pending and act again at the next one.
    const bool space = key_down(SC_SPACE);
    const bool enter = key_down(SC_ENTER);
    if (mouse_buttons == 1 || space || enter) {
        mouse_set(400, 300);
        switch (menu_selection) {
            case 1:
                curtain_wipe();
                return true;
            case 2:
                curtain_wipe();
                // Entries are saved as they are made; this writes only one whose save failed.
                save_changed_high_scores();
                program_end(0);
            case 3:
                enter_password();
                curtain_wipe();
                print_entries();
                draw_title();
                draw_high_scores();
                menu_selection = 1;
                break;
            case 4:
                sound_on = sound_on == 0 ? 1 : 0;
                print_sound_entry();
                break;
        }
    }
    return false;
}

void main_menu() {
    screen_lock();
    clear_screen();
    text_locate(1, 1);
    text_print("test version", true);
    print_entries();
    draw_title();
    draw_high_scores();
    key_queue_clear();
    menu_selection = 1;
    menu_time = float(clock_seconds());
    mouse_set(400, 300);
    screen_unlock();

    for (;;) {
        if (clock_seconds() - menu_time > MENU_TICK && menu_tick()) return;
        draw_image(MENU_MARKER_X, MENU_MARKER_Y[menu_selection], sprites[SPR_BLOCK]);
        key_queue_clear();
        clock_idle_until(menu_time + MENU_TICK);
    }
}
