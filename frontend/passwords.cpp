// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "frontend/passwords.h"

#include <string>

#include "frontend/title.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "world/world_state.h"

constexpr int32_t PASSWORD_LEVELS = 20;

static const char* const PASSWORD_ITEMS[PASSWORD_LEVELS] = {
    "====", "fo27", "ru84", "ki39", "we61", "bu45", "ja92", "ne18", "tx73", "lo56",
    "vi29", "ca88", "my42", "so07", "ge65", "pu31", "ri94", "na53", "ze26", "ku78",
};
const DataTable LEVEL_PASSWORDS{PASSWORD_ITEMS, PASSWORD_LEVELS, nullptr};

void show_level_password() {
    text_locate(36, 75);
    text_print("PASSWORT:", true);
    // Only levels 1..20 have a password; reading further would run into other data.
    std::string password;
    if (level >= 1 && level <= PASSWORD_LEVELS) {
        data_restore(LEVEL_PASSWORDS);
        for (int32_t n = 1; n <= level; ++n) password = data_read_string();
    }
    text_locate(36, 85);
    text_print(password, true);
}

void enter_password() {
    key_queue_clear();
    clear_screen();
    draw_title();
    text_locate(30, 30);
    const std::string typed = read_line("PASSWORT");
    wait_ms_or_key(500);
    data_restore(LEVEL_PASSWORDS);
    for (int32_t n = 1; n <= PASSWORD_LEVELS; ++n)
        if (typed == data_read_string()) level = n;
}
