// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "editor/slots.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#ifdef _WIN32
#include <direct.h>
#endif

#include "editor/texts.h"
#include "platform/files.h"
#include "world/level.h"
#include "world/level_rules.h"
#include "world/world_state.h"

namespace {

// Notes of one kind beyond this many are summed up in one line.
constexpr int NOTES_PER_KIND = 4;

// Accepts one to three decimal digits and nothing else, so "7" and "007" count as slot numbers
// while "", "1234" or "3a" do not. The cap of three keeps the later atoi far from overflow.
bool all_digits(const std::string& s) {
    if (s.empty() || s.size() > 3) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// Takes only the last two decimal digits: 7 gives "07", 20 gives "20", 123 gives "23". Slot
// numbers 1..20 therefore give "01".."20".
std::string two_digits(int n) {
    return std::string(1, char('0' + n / 10 % 10)) + char('0' + n % 10);
}

// Turns the loader's English cut names into the German words on the page; a name not listed here
// is shown as it stands.
std::string cut_name(const std::string& what) {
    if (what == "player column") return "SPALTE DES STARTS";
    if (what == "player row") return "ZEILE DES STARTS";
    if (what == "width") return "BREITE";
    if (what == "height") return "H\x99HE";
    if (what == "monster count") return "ZAHL DER MONSTER";
    if (what == "monster column") return "SPALTE EINES MONSTERS";
    if (what == "monster row") return "ZEILE EINES MONSTERS";
    return what;
}

// The shared folder of the Linux launcher, or "".
std::string shared_folder() {
    // Gives "" when the variable is unset. Callers test empty(), so a set but empty value also
    // counts as no shared folder.
    const char* v = std::getenv("GRABOGLUMPS_SHARED");
    return v ? std::string(v) : std::string();
}

// Makes the folder a file is to go in (its parent must be there).
void make_folder_of(const std::string& host_path) {
    // Makes only the last folder of the path. Nothing is made when there is no slash, or when the
    // only slash is the first character. The mkdir result is not checked, so a folder that is
    // already there is no error.
    const size_t slash = host_path.find_last_of('/');
    if (slash == std::string::npos || slash == 0) return;
    const std::string folder = host_path.substr(0, slash);
#ifdef _WIN32
    _mkdir(folder.c_str());
#else
    mkdir(folder.c_str(), 0777);
#endif
}

// Reads the whole source, capped at INPUT_FILE_LIMIT, and writes nothing when it cannot be read.
// Otherwise the result is file_close's after the bytes are written.
bool copy_file_bytes(const std::string& from_game_path, const std::string& to_game_path) {
    std::string bytes;
    if (!read_host_file(map_path(from_game_path), bytes, INPUT_FILE_LIMIT)) return false;
    make_folder_of(map_path(to_game_path));
    file_open_replace(to_game_path);
    file_write_bytes(bytes);
    return file_close();
}

}  // namespace

// No arguments keep the default slot 1. More than one argument, an empty one, or one starting with
// '-' marks the call bad. Digits pick a slot, so "05" gives slot 5, while "0" or "21" are bad.
// Anything else is a file path with slot 0.
EditorTarget parse_editor_arguments(const std::vector<std::string>& args) {
    EditorTarget t;
    if (args.empty()) return t;
    if (args.size() > 1 || args[0].empty() || args[0][0] == '-') {
        t.bad = true;
        return t;
    }
    if (all_digits(args[0])) {
        t.slot = std::atoi(args[0].c_str());
        if (t.slot < 1 || t.slot > SLOT_COUNT) t.bad = true;
        return t;
    }
    t.slot = 0;
    t.path = args[0];
    return t;
}

std::string slot_path(int slot) {
    return level_file_name(slot);
}

std::string original_copy_path(int slot) {
    return "Data\\Original\\l" + two_digits(slot) + ".dat";
}

// Sand fills x 10..30 and y 8..20 (21 by 13 cells) inside a 40 by 26 field of walls. That leaves
// walls 10 columns to the left, 9 to the right, 8 rows above and 5 below. The apple beside the
// start gives the level something to collect.
LevelData new_level() {
    LevelData level = level_data_new(40, 26, TILE_WALL1);
    for (int32_t x = 10; x <= 30; ++x)
        for (int32_t y = 8; y <= 20; ++y) level.set(x, y, TILE_SAND);
    level.player_x = 20;
    level.player_y = 14;
    level.set(20, 14, TILE_EMPTY);
    level.set(21, 14, TILE_APPLE);
    return level;
}

// Asking for one byte more than INPUT_FILE_LIMIT tells a file over the limit from one exactly at
// it. A missing file gives a new level with the missing flag and no notes.
OpenedLevel open_level_file(const std::string& game_path) {
    OpenedLevel opened;
    std::string bytes;
    if (!read_host_file(map_path(game_path), bytes, INPUT_FILE_LIMIT + 1)) {
        opened.missing = true;
        opened.level = new_level();
        return opened;
    }
    if (bytes.size() > INPUT_FILE_LIMIT) {
        opened.notes.push_back(
            "DATEI GR\x99\xE1"
            "ER ALS 16 MB: NUR DER ANFANG GELESEN");
        bytes.resize(INPUT_FILE_LIMIT);
    }
    // The game's own loader reads the level; the checker's reading of the items tells what
    // in the text did not become part of it.
    load_level_file(game_path);
    // Only valid after load_level_file, since it copies what the loader put into the world state.
    opened.level = level_data_from_world();

    std::vector<LevelBreach> items;
    LevelData parsed;
    // The checker is given the possibly shortened bytes, while the loader read the file itself.
    // The parsed level is not used here; only the breaches are.
    const bool header_ok = check_level_items(bytes, parsed, items);
    int empty = 0, not_number = 0;
    // Each of the two item kinds lists its first four breaches. With 7 empty items, four lines
    // appear here and "UND 3 WEITERE ..." follows below.
    for (const LevelBreach& b : items) {
        switch (b.kind) {
            case LevelBreach::item_empty:
                if (++empty <= NOTES_PER_KIND) opened.notes.push_back(breach_text_de(b));
                break;
            case LevelBreach::item_not_number:
                if (++not_number <= NOTES_PER_KIND) opened.notes.push_back(breach_text_de(b));
                break;
            case LevelBreach::items_unlisted:
            case LevelBreach::header_too_short:
            case LevelBreach::too_few_items:
            case LevelBreach::too_many_items:
                opened.notes.push_back(breach_text_de(b));
                break;
            default:
                break;  // sizes out of range: the loader's cuts below say what became of them
        }
    }
    if (empty > NOTES_PER_KIND)
        opened.notes.push_back("UND " + std::to_string(empty - NOTES_PER_KIND) +
                               " WEITERE LEERE EINTR\x8EGE");
    if (not_number > NOTES_PER_KIND)
        opened.notes.push_back("UND " + std::to_string(not_number - NOTES_PER_KIND) +
                               " WEITERE EINTR\x8EGE, DIE KEINE GANZEN ZAHLEN SIND");
    int cuts = 0;
    // At most eight cuts are listed, and the rest are dropped without a summary line.
    for (const LevelCut& c : level_load_cuts) {
        if (++cuts > 2 * NOTES_PER_KIND) break;
        opened.notes.push_back(cut_name(c.what) + " " + std::to_string(c.value) + " AUF " +
                               std::to_string(c.kept) + " GEK\x9ARZT");
    }
    if (!header_ok) {
        // The loader still read what it could; say how much the file held against that.
        const std::vector<std::string> all = level_text_items(bytes);
        opened.notes.push_back(std::to_string(all.size()) + " EINTR\x8EGE IN DER DATEI");
    }
    // The summary line is put first only when there are notes, so a file read without trouble
    // opens with no notes at all.
    if (!opened.notes.empty())
        opened.notes.insert(opened.notes.begin(),
                            "GELESEN: " + std::to_string(opened.level.level_width) + " X " +
                                std::to_string(opened.level.level_height) + " FELDER, " +
                                std::to_string(opened.level.monster_count()) + " MONSTER");
    return opened;
}

bool save_level_file(const std::string& game_path, int slot, const LevelData& level) {
    // Only slots 1..20 are kept, and only without the shared folder. Reading one byte just tests
    // whether a kept copy exists, so only the first save makes one. The copy has to be made before
    // write_level_file replaces the file. A failed copy does not stop the save.
    if (slot >= 1 && slot <= SLOT_COUNT && shared_folder().empty()) {
        // The shipped level is kept before it is first written over.
        std::string kept;
        if (!read_host_file(map_path(original_copy_path(slot)), kept, 1))
            copy_file_bytes(game_path, original_copy_path(slot));
    }
    return write_level_file(game_path, level);
}

bool restore_slot(int slot) {
    if (slot < 1 || slot > SLOT_COUNT) return false;
    const std::string shared = shared_folder();
#ifndef _WIN32
    // stat first, so a missing launcher file returns false before the old link is removed. The
    // unlink result is ignored, because there may be no link yet.
    if (!shared.empty()) {
        // The launcher's link, as it makes them.
        const std::string target = shared + "/Data/l" + two_digits(slot) + ".dat";
        struct stat info;
        if (stat(target.c_str(), &info) != 0) return false;
        const std::string link = map_path(slot_path(slot));
        unlink(link.c_str());
        return symlink(target.c_str(), link.c_str()) == 0;
    }
#endif
    std::string kept;
    // Without a kept copy there is nothing to restore, and the slot's file stays untouched.
    if (!read_host_file(map_path(original_copy_path(slot)), kept, 1)) return false;
    return copy_file_bytes(original_copy_path(slot), slot_path(slot));
}
