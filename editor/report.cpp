// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The level report's figures for the level being edited: its counts, and the greedy and the
// aimless bot of tools/level_report, played by the same code (world/level_bots.h) on the
// edited level, with their progress on the page.
#include <string>

#include "editor/editor.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "world/level.h"
#include "world/level_bots.h"
#include "world/level_data.h"
#include "world/world_state.h"

namespace {

// How long a bot may play before its run counts as without end (level 20's recorded
// solution takes 112 s).
constexpr double REPORT_LIMIT = 150.0;

std::string bot_words(const BotResult& r) {
    const std::string seconds = std::to_string(int(r.seconds + 0.5)) + " S";
    switch (r.end) {
        case BotEnd::finished:
            return "FERTIG NACH " + seconds;
        case BotEnd::died:
            return "STIRBT NACH " + seconds;
        case BotEnd::stuck:
            return "KOMMT NICHT WEITER NACH " + seconds;
        case BotEnd::out_of_time:
            return "KEIN ENDE IN " + std::to_string(int(REPORT_LIMIT)) + " S";
    }
    return "";
}

// The progress over the level; false when the player asks to stop (Esc, or the window's
// close request, which the editor then handles).
bool show_progress(Editor& ed, int done, int total) {
    ed.report_lines = {"BERICHT: DIE ROBOTER SPIELEN DIE STUFE",
                       "",
                       "LAUF " + std::to_string(done + 1) + " VON " + std::to_string(total),
                       std::string(size_t(40 * done / total), '\xDB') +
                           std::string(size_t(40 - 40 * done / total), '\xB0'),
                       "",
                       "ESC BRICHT AB"};
    ed.report = true;
    editor_draw(ed);
    for (std::string key = key_read(); !key.empty(); key = key_read())
        if (key[0] == 27) return false;
    return true;
}

}  // namespace

bool editor_report(Editor& ed) {
    if (ed.edit.open) edit_end(ed.edit);
    const LevelData play = ed.edit.level;
    const int n = ed.slot > 0 ? ed.slot : 1;
    level_data_to_world(play);
    const LevelCounts c = count_level_tiles();

    // The bots play the edited level, held in place of the level files. They centre the
    // pointer (it must not steer them); the editor's comes back afterwards.
    const MouseReading pointer = mouse_get();
    hold_level(&play);
    const int total = 1 + AIMLESS_RUNS;
    bool stopped = false, closed = false, greedy_done = false;
    BotResult greedy;
    int aimless_done = 0, aimless_finished = 0;
    for (int run = 0; run < total && !stopped; ++run) {
        closed = close_request_take();
        if (closed || !show_progress(ed, run, total)) {
            stopped = true;
            break;
        }
        if (run == 0) {
            greedy = run_greedy_bot(n, REPORT_LIMIT);
            greedy_done = true;
        } else {
            ++aimless_done;
            if (run_aimless_bot(n, REPORT_LIMIT, AIMLESS_FIRST_SEED + uint32_t(run - 1)).end ==
                BotEnd::finished)
                ++aimless_finished;
        }
    }
    hold_level(nullptr);
    key_queue_clear();
    if (pointer.x >= 0) input_mouse_position(pointer.x, pointer.y);

    ed.report_lines = {
        "BERICHT \x9A"
        "BER DIE STUFE",
        "",
        "GR\x99\xE1"
        "E " +
            std::to_string(c.width) + " X " + std::to_string(c.height) + "   MAUERN " +
            std::to_string(c.walls) + "   SAND " + std::to_string(c.sand) + "   LEER " +
            std::to_string(c.empty),
        "STEINE " + std::to_string(c.stones) + "   DYNAMIT " + std::to_string(c.dynamite) +
            "   \x8EPFEL " + std::to_string(c.apples) + "   BANANEN " + std::to_string(c.bananas),
        "EXTRALEBEN " + std::to_string(c.lives) + "   SANDGESICHTER " + std::to_string(c.faces) +
            "   MONSTER " + std::to_string(c.monsters),
        "",
        !greedy_done ? "GIERIGER ROBOTER: ABGEBROCHEN" : "GIERIGER ROBOTER: " + bot_words(greedy),
        "ZIELLOSER ROBOTER: " + std::to_string(aimless_finished) + " VON " +
            std::to_string(aimless_done) +
            " L\x8E"
            "UFEN FERTIG" +
            (stopped ? " (ABGEBROCHEN)" : ""),
        "",
        "WEITER MIT EINER TASTE ODER EINEM KLICK",
    };
    ed.report = true;
    ed.redraw = true;
    return !closed;
}
