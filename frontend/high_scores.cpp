// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "frontend/high_scores.h"

#include <vector>

#include "frontend/title.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "presentation/sound_effects.h"
#include "world/world_state.h"

std::string high_score_name[HIGH_SCORE_SLOTS];
int32_t high_score_points[HIGH_SCORE_SLOTS];

static const char HIGH_SCORE_FILE[] = "Data\\High.dat";

// A name is written between double quotes without escapes, so a quote inside it would
// end the name early when the file is read back and shift the rest of the list; an
// apostrophe keeps the look. Typed names, names read from the file and names written all
// go through this, so a list read, saved and read again stays the same list.
static std::string mend_name(std::string name) {
    for (char& c : name)
        if (c == '"') c = '\'';
    return name;
}

namespace {

struct Entry {
    std::string name;
    int32_t points;
};

// Entries 1..10 as the file held them when this copy last read or wrote it.
std::string file_name[11];
int32_t file_points[11];

// Entries entered here whose save failed: the file lacks them. They go into the list again
// whenever it is read back from the file, and are written with the next save.
std::vector<Entry> unsaved;

void remember_file_list() {
    for (int i = 1; i <= 10; ++i) {
        file_name[i] = high_score_name[i];
        file_points[i] = high_score_points[i];
    }
}

// Reads entries 1..10 from the file; false (the list then empty) when there is none.
bool read_list() {
    const bool found = file_open_input(HIGH_SCORE_FILE);
    file_skip_byte_order_mark();
    for (int i = 1; i <= 10; ++i) {
        high_score_name[i] = mend_name(file_read_string());
        high_score_points[i] = file_read_int();
    }
    file_close();
    return found;
}

// Puts an entry in below those with as many points; false when it is not better than the
// tenth. Entry 10 moves to the overflow entry 11.
bool insert_entry(const std::string& name, int32_t points) {
    for (int i = 1; i <= 10; ++i) {
        if (points > high_score_points[i]) {
            for (int j = 10; j >= i; --j) {
                high_score_name[j + 1] = high_score_name[j];
                high_score_points[j + 1] = high_score_points[j];
            }
            high_score_name[i] = name;
            high_score_points[i] = points;
            return true;
        }
    }
    return false;
}

// The list as the file holds it now, with this copy's unsaved entries in it. A file that
// cannot be read (gone, or held by another program for a moment) counts as the list last
// read or written: reading it as empty would lose every entry at the next save.
void read_list_again() {
    file_refresh(HIGH_SCORE_FILE);
    if (read_list()) {
        remember_file_list();
    } else {
        for (int i = 1; i <= 10; ++i) {
            high_score_name[i] = file_name[i];
            high_score_points[i] = file_points[i];
        }
    }
    std::vector<Entry> still;
    for (const Entry& e : unsaved)
        if (insert_entry(e.name, e.points)) still.push_back(e);
    unsaved.swap(still);
}

}  // namespace

void load_high_scores() {
    read_list();
    remember_file_list();
    unsaved.clear();
}

void draw_high_scores() {
    text_locate(12, 43);
    text_print("BESTENLISTE", true);
    for (int i = 1; i <= 10; ++i) {
        text_locate(i + 13, 37);
        text_print(high_score_name[i], true);
        text_locate(i + 13, 55);
        text_print_field("######", high_score_points[i]);
        draw_box(270 - i, 170 - i, 500 + i, 380 + i, uint32_t(100 + i));
    }
}

// Long typed names would run into the points column.
static std::string clean_name(const std::string& typed) {
    return mend_name(typed.substr(0, HIGH_SCORE_NAME_MAX));
}

void enter_high_score() {
    clear_screen();
    draw_title();
    text_locate(20, 35);
    play_mtot();
    const std::string name = clean_name(read_line("Namen bitte eingeben"));
    // Another copy of the game may have saved entries while this one was played: they stay.
    read_list_again();
    if (insert_entry(name, score)) {
        unsaved.push_back({name, score});
        // Kept at once: quitting with Esc or closing the window must not lose it.
        save_high_scores();
    }
    score = 0;
}

void save_high_scores() {
    // The new list goes to a file beside the old one and replaces it when complete.
    file_open_replace(HIGH_SCORE_FILE);
    for (int i = 1; i <= 10; ++i) {
        file_write_string(mend_name(high_score_name[i]));
        file_write_int(high_score_points[i]);
    }
    if (file_close()) {
        remember_file_list();
        unsaved.clear();
    }
}

void save_changed_high_scores() {
    if (unsaved.empty()) return;
    read_list_again();
    save_high_scores();
}

void high_scores_reset() {
    for (int i = 0; i < HIGH_SCORE_SLOTS; ++i) {
        high_score_name[i].clear();
        high_score_points[i] = 0;
    }
    for (int i = 1; i <= 10; ++i) {
        file_name[i].clear();
        file_points[i] = 0;
    }
    unsaved.clear();
}
