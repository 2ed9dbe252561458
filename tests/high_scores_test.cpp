// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "frontend/high_scores.h"
#include "frontend/menu.h"
#include "platform/platform.h"
#include "presentation/sprites.h"
#include "tests/frontend_test_support.h"
#include "tests/test_support.h"
#include "world/world_state.h"

namespace {

std::string entry_bytes(const std::string& name, const std::string& points) {
    return "\"" + name + "\"\r\n" + points + "\r\n";
}

std::string empty_list_bytes() {
    std::string s;
    for (int i = 0; i < 10; ++i) s += entry_bytes("", "0");
    return s;
}

// Nine entries "a" 9, then "j" 3, then lines that are not read.
std::string ten_entries_and_more() {
    std::string s;
    for (int i = 0; i < 9; ++i) s += entry_bytes("a", "9");
    return s + entry_bytes("j", "3") + entry_bytes("extra", "99");
}

// A name and its points as one row of the list shows them.
std::string list_row(const std::string& name, const std::string& field) {
    return name + std::string(18 - name.size(), ' ') + field;
}

// A list with points 100, 90, ..., 10 and names n1..n10.
void set_list() {
    for (int i = 1; i <= 10; ++i) {
        high_score_name[i] = "n" + std::to_string(i);
        high_score_points[i] = 110 - 10 * i;
    }
}

std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    return names;
}

std::string high_dat(const std::string& root) {
    return root + "/Data/High.dat";
}

// Runs enter_high_score with the name typed (and Enter) once the line input is waiting,
// a key every 0.03 s as a person types.
void enter_with(const std::string& typed) {
    const double t = fake_host::now();
    const std::string keys = typed + "\r";
    for (size_t k = 0; k < keys.size(); ++k)
        fake_host::type_char(t + 0.5 + 0.03 * double(k), (unsigned char)keys[k]);
    fake_host::set_time_limit(t + 60.0);
    enter_high_score();
}

// The file of a list: (name, points) pairs, then empty entries up to ten.
std::string list_bytes(const std::vector<std::pair<std::string, int>>& entries) {
    std::string s;
    for (const auto& e : entries) s += entry_bytes(e.first, std::to_string(e.second));
    for (size_t i = entries.size(); i < 10; ++i) s += entry_bytes("", "0");
    return s;
}

// Quits through the menu's "SPIEL BEENDEN" (the marker down once, Space, the wipe); true when
// the program ended with 0.
bool quit_through_menu() {
    const double t = fake_host::now();
    fake_host::hold_key(t + 0.05, t + 0.15, SC_DOWN);
    fake_host::hold_key(t + 0.25, t + 0.35, SC_SPACE);
    fake_host::set_time_limit(t + 10.0);
    try {
        main_menu();
    } catch (const fake_host::ProgramEnded& e) {
        return e.code == 0;
    }
    return false;
}

}  // namespace

TEST(HighScores, LoadReadsTenEntriesAndDefaultsWhatIsMissing) {
    struct Case {
        const char* what;
        std::string bytes;  // "-" for no file
        std::string name1, name2, name3;
        int32_t points1, points2, points10;
    } cases[] = {
        {"no file", "-", "", "", "", 0, 0, 0},
        {"short file", entry_bytes("abc", "1250") + "\"de", "abc", "de", "", 1250, 0, 0},
        {"empty name, negative and huge points",
         entry_bytes("", "-40") + entry_bytes("x", "1000000"), "", "x", "", -40, 1000000, 0},
        {"comma inside the quotes", entry_bytes("Meier, Hans", "7"), "Meier, Hans", "", "", 7, 0,
         0},
        {"lines after the tenth entry", ten_entries_and_more(), "a", "a", "a", 9, 9, 3},
        {"byte-order mark of an editor", "\xEF\xBB\xBF" + entry_bytes("Anna", "120") + "Bo\r\n7",
         "Anna", "Bo", "", 120, 7, 0},
        {"quote in an unquoted name", "O\"Brien\r\n30\r\n" + entry_bytes("x", "2"), "O'Brien", "x",
         "", 30, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_all();
        const std::string root = make_game_folder();
        if (c.bytes != "-") write_file(high_dat(root), c.bytes);
        high_score_name[3] = "stale";
        high_score_points[10] = 99;
        load_high_scores();
        EXPECT_EQ(high_score_name[1], c.name1);
        EXPECT_EQ(high_score_name[2], c.name2);
        EXPECT_EQ(high_score_name[3], c.name3);
        EXPECT_EQ(high_score_points[1], c.points1);
        EXPECT_EQ(high_score_points[2], c.points2);
        EXPECT_EQ(high_score_points[10], c.points10);
    }
}

TEST(HighScores, SaveWritesTwentyLinesAndLoadingThemBackGivesTheSameList) {
    reset_all();
    const std::string root = make_game_folder();
    write_file(high_dat(root), entry_bytes("older list", "5") + "and some more bytes\r\n");
    save_high_scores();
    EXPECT_EQ(read_file(high_dat(root)), empty_list_bytes());
    EXPECT_EQ(files_in(root + "/Data"), std::vector<std::string>{"High.dat"});

    set_list();
    high_score_name[2] = "Meier, Hans";
    high_score_name[3] = "";
    high_score_name[4] = "\"Ute\"";  // written like a typed name: quotes become apostrophes
    high_score_points[9] = -40;
    high_score_points[10] = 1000000;
    high_score_name[11] = "overflow";
    save_high_scores();
    std::string expected = entry_bytes("n1", "100") + entry_bytes("Meier, Hans", "90") +
                           entry_bytes("", "80") + entry_bytes("'Ute'", "70");
    for (int i = 5; i <= 8; ++i)
        expected += entry_bytes("n" + std::to_string(i), std::to_string(110 - 10 * i));
    expected += entry_bytes("n9", "-40") + entry_bytes("n10", "1000000");
    EXPECT_EQ(read_file(high_dat(root)), expected);

    high_scores_reset();
    load_high_scores();
    EXPECT_EQ(high_score_name[2], "Meier, Hans");
    EXPECT_EQ(high_score_name[10], "n10");
    EXPECT_EQ(high_score_points[9], -40);
    EXPECT_EQ(high_score_points[10], 1000000);
    EXPECT_EQ(high_score_name[11], "");
}

// Whatever the file holds, saving the list that was read and reading it back gives the same
// list, and saving that once more writes the same bytes: no start of the game loses a list.
TEST(HighScores, LoadSaveLoadKeepsTheListOfAnyFile) {
    const std::string cases[] = {
        "\xEF\xBB\xBF" + entry_bytes("Anna", "120") + entry_bytes("Bo", "7"),
        "O\"Brien\r\n30\r\n" + entry_bytes("x", "2"),
        "\"ab\"cd\"\r\n5\r\n\"\r\n\"open\r\n-2147483648\r\n",
        "  lead, tail  \r\n1e3\r\n&H10\r9\n\xEF\xBB\xBF\"x\"\r\n",
        "\"" + std::string(5000, 'n') + "\"\r\n3\r\n" + std::string(5000, '"') + "\r\n",
        std::string("\0\x01\xff,\t\"\t,\x7f", 9),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(testing::PrintToString(bytes.substr(0, 40)));
        reset_all();
        const std::string root = make_game_folder();
        write_file(high_dat(root), bytes);
        load_high_scores();
        std::vector<std::string> names(high_score_name + 1, high_score_name + 11);
        std::vector<int32_t> points(high_score_points + 1, high_score_points + 11);
        save_high_scores();
        const std::string first = read_file(high_dat(root));
        high_scores_reset();
        load_high_scores();
        EXPECT_EQ(std::vector<std::string>(high_score_name + 1, high_score_name + 11), names);
        EXPECT_EQ(std::vector<int32_t>(high_score_points + 1, high_score_points + 11), points);
        save_high_scores();
        EXPECT_EQ(read_file(high_dat(root)), first);
    }
}

TEST(HighScores, ResultIsInsertedOnceBelowEqualPointsAndTheListIsSavedAtOnce) {
    struct Case {
        int32_t score;
        int position;
    } cases[] = {{1000, 1}, {100, 2}, {95, 2}, {11, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        reset_all();
        const std::string root = make_game_folder();
        set_list();
        save_high_scores();  // the list as the file holds it
        score = c.score;
        enter_with("Neu");
        EXPECT_EQ(score, 0);
        for (int i = 1; i <= 11; ++i) {
            const int old = i < c.position ? i : i > c.position ? i - 1 : 0;
            if (old == 0) {
                EXPECT_EQ(high_score_name[i], "Neu");
                EXPECT_EQ(high_score_points[i], c.score);
            } else {
                EXPECT_EQ(high_score_name[i], "n" + std::to_string(old)) << i;
                EXPECT_EQ(high_score_points[i], 110 - 10 * old) << i;
            }
        }
        // On disk already, without the overflow entry.
        const std::string bytes = read_file(high_dat(root));
        EXPECT_NE(bytes.find(entry_bytes("Neu", std::to_string(c.score))), std::string::npos);
        EXPECT_EQ(bytes.find("n10"), std::string::npos);
        EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 20);
    }
}

TEST(HighScores, TypedNameIsFirstFieldWithoutQuotesAndAtMostEighteenCharacters) {
    struct Case {
        std::string typed, stored;
    } cases[] = {
        {"", ""},
        {"O\"Brien", "O'Brien"},
        {"Anna,Berta", "Anna"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        reset_all();
        const std::string root = make_game_folder();
        score = 5;
        enter_with(c.typed);
        EXPECT_EQ(high_score_name[1], c.stored);
        const std::string written = entry_bytes(c.stored, "5");
        EXPECT_EQ(read_file(high_dat(root)).substr(0, written.size()), written);
        // What was written reads back as the same name.
        high_scores_reset();
        load_high_scores();
        EXPECT_EQ(high_score_name[1], c.stored);
        EXPECT_EQ(high_score_points[1], 5);
    }
}

TEST(HighScores, NameEntryScreenShowsTitlePromptAndPlaysTheSound) {
    reset_all();
    make_game_folder();
    const Image grey = image_create(SCREEN_WIDTH, SCREEN_HEIGHT, 0xFF808080u);
    draw_image(0, 0, grey);
    score = 5;
    fake_host::type_text(0.5, "Ute");
    fake_host::set_time_limit(1.0);
    EXPECT_THROW(enter_high_score(), fake_host::TimeLimitReached);  // still typing
    EXPECT_EQ(screen_text(20, 35, 25), "Namen bitte eingeben? Ute");
    EXPECT_EQ(screen_pixel(0, 599), COLOR_BACKGROUND);               // cleared
    EXPECT_EQ(screen_pixel(80, 90), test_sprite_colour(SPR_BLOCK));  // the G's left side
    ASSERT_EQ(fake_host::sound_names().size(), 1u);
    EXPECT_NE(fake_host::sound_names()[0].find("Mtot.wav"), std::string::npos);
}

TEST(HighScores, ListShowsNamesPointsAndTenBlueFrames) {
    reset_all();
    set_list();
    high_score_name[2] = "Sehr langer Name";
    high_score_points[3] = 1000000;
    high_score_points[4] = -5;
    draw_high_scores();
    EXPECT_EQ(screen_text(12, 42, 13), " BESTENLISTE ");
    EXPECT_EQ(screen_text(14, 37, 24), list_row("n1", "   100"));
    EXPECT_EQ(screen_text(15, 37, 24), list_row("Sehr langer Name", "    90"));
    // Too wide for its six places: the overflow mark runs on into the frame.
    EXPECT_EQ(screen_text(16, 55, 8), "100000%e");
    EXPECT_EQ(screen_text(17, 55, 6), "    -5");
    EXPECT_EQ(screen_text(23, 37, 24), list_row("n10", "    10"));
    // Frame i has corners (270 - i, 170 - i) and (500 + i, 380 + i) in colour 100 + i.
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        const uint32_t colour = uint32_t(100 + i);
        EXPECT_EQ(screen_pixel(270 - i, 170 - i), colour);
        EXPECT_EQ(screen_pixel(500 + i, 380 + i), colour);
        EXPECT_EQ(screen_pixel(385, 170 - i), colour);
        EXPECT_EQ(screen_pixel(270 - i, 275), colour);
    }
    EXPECT_EQ(screen_pixel(260, 160), 0x0000006Eu);
    EXPECT_EQ(screen_pixel(259, 159), COLOR_BACKGROUND);
    EXPECT_EQ(screen_pixel(511, 391), COLOR_BACKGROUND);
}

TEST(HighScores, LongNameFromTheFileIsShownWholeAndPointsOverwriteItsTail) {
    reset_all();
    high_score_name[1] = std::string(22, 'x');
    high_score_points[1] = 7;
    draw_high_scores();
    EXPECT_EQ(screen_text(14, 37, 24), std::string(18, 'x') + "     7");
    EXPECT_EQ(screen_text(14, 61, 1), " ");
}

// Two copies of the game share the file. Copy B read the list at its start; copy A then saved
// an entry. B's own entry goes into the list as the file holds it when B's name is in, so
// A's entry stays; and B quitting through the menu leaves the file as it is.
TEST(HighScores, AnEntrySavedByAnotherCopyMeanwhileStays) {
    reset_all();
    const std::string root = make_game_folder();
    write_file(high_dat(root), list_bytes({{"Ute", 100}, {"Kai", 50}}));
    load_high_scores();
    // Copy A's entry, saved while B plays.
    const std::string with_anna = list_bytes({{"Ute", 100}, {"Anna", 70}, {"Kai", 50}});
    write_file(high_dat(root), with_anna);

    score = 60;
    enter_with("Bert");
    const std::string both = list_bytes({{"Ute", 100}, {"Anna", 70}, {"Bert", 60}, {"Kai", 50}});
    EXPECT_EQ(read_file(high_dat(root)), both);
    EXPECT_EQ(high_score_name[2], "Anna");  // shown in B's menu too
    EXPECT_EQ(high_score_name[3], "Bert");

    // A saves another entry; B quits: nothing of B's is missing from the file, so it stays.
    const std::string with_cleo =
        list_bytes({{"Cleo", 200}, {"Ute", 100}, {"Anna", 70}, {"Bert", 60}, {"Kai", 50}});
    write_file(high_dat(root), with_cleo);
    EXPECT_TRUE(quit_through_menu());
    EXPECT_EQ(read_file(high_dat(root)), with_cleo);
}

// In the browser the file comes back from lasting storage (another tab's save) through the
// host, after the name is typed and before the list is read.
TEST(HighScores, TheHostRefreshesTheFileAfterTheNameAndBeforeTheListIsRead) {
    reset_all();
    const std::string root = make_game_folder();
    double refreshed_at = -1;
    fake_host::on_file_refresh([&](const std::string& path) {
        refreshed_at = fake_host::now();
        write_file(path, list_bytes({{"Anna", 70}}));
    });
    score = 60;
    enter_with("Bert");  // typed from 0.5 s on, Enter at 0.62 s
    EXPECT_EQ(fake_host::files_refreshed(), std::vector<std::string>{high_dat(root)});
    EXPECT_GT(refreshed_at, 0.62);
    EXPECT_EQ(read_file(high_dat(root)), list_bytes({{"Anna", 70}, {"Bert", 60}}));
}

// A result that the list as the file holds it no longer takes (another copy filled it with
// better ones) is not entered, and nothing is written.
TEST(HighScores, AResultTheListNoLongerTakesIsNotEntered) {
    reset_all();
    const std::string root = make_game_folder();
    load_high_scores();
    std::vector<std::pair<std::string, int>> full;
    for (int i = 1; i <= 10; ++i) full.push_back({"a" + std::to_string(i), 1000});
    write_file(high_dat(root), list_bytes(full));
    score = 60;
    enter_with("Bert");
    EXPECT_EQ(read_file(high_dat(root)), list_bytes(full));
    EXPECT_TRUE(fake_host::files_written().empty());
    EXPECT_EQ(high_score_name[10], "a10");
    EXPECT_EQ(score, 0);
}

// A file that cannot be read when the name is in (gone, or held by another program) counts as
// the list last read: the entries of this copy's start stay.
TEST(HighScores, AFileThatCannotBeReadAgainCountsAsTheListLastRead) {
    reset_all();
    const std::string root = make_game_folder();
    write_file(high_dat(root), list_bytes({{"Ute", 100}, {"Kai", 50}}));
    load_high_scores();
    std::filesystem::remove(high_dat(root));
    score = 60;
    enter_with("Bert");
    EXPECT_EQ(read_file(high_dat(root)), list_bytes({{"Ute", 100}, {"Bert", 60}, {"Kai", 50}}));
}

// An entry whose save failed is written when the program is quit through the menu, into the
// list as the file then holds it; and entered again with the next entry.
TEST(HighScores, AnEntryWhoseSaveFailedIsWrittenAtQuitIntoTheListAsTheFileHoldsIt) {
    reset_all();
    const std::string root = make_game_folder();
    write_file(high_dat(root), list_bytes({{"Ute", 100}}));
    load_high_scores();
    // The temporary file cannot be made: its name is taken by a folder.
    const std::string block = temporary_path_of(high_dat(root), current_process_id());
    std::filesystem::create_directory(block);
    score = 60;
    enter_with("Bert");
    EXPECT_EQ(read_file(high_dat(root)), list_bytes({{"Ute", 100}}));
    EXPECT_EQ(high_score_name[2], "Bert");  // the game plays on with it

    // Another copy saves meanwhile; the next entry here still fails.
    write_file(high_dat(root), list_bytes({{"Ute", 100}, {"Anna", 70}}));
    score = 20;
    enter_with("Dora");
    EXPECT_EQ(high_score_name[3], "Bert");
    EXPECT_EQ(high_score_name[4], "Dora");

    // Then saving works again, and quitting writes both into the file as it is now.
    write_file(high_dat(root), list_bytes({{"Ute", 100}, {"Anna", 70}, {"Kai", 50}}));
    std::filesystem::remove(block);
    EXPECT_TRUE(quit_through_menu());
    EXPECT_EQ(read_file(high_dat(root)),
              list_bytes({{"Ute", 100}, {"Anna", 70}, {"Bert", 60}, {"Kai", 50}, {"Dora", 20}}));
}

// A window closed at the name prompt ends the program before the entry is made: the file is
// not written (README and manual page say so).
TEST(HighScores, AWindowClosedAtTheNamePromptEndsBeforeTheEntry) {
    reset_all();
    const std::string root = make_game_folder();
    score = 60;
    fake_host::type_text(0.5, "Bert");
    fake_host::close_window(0.8);
    fake_host::set_time_limit(60.0);
    EXPECT_THROW(enter_high_score(), fake_host::ProgramEnded);
    EXPECT_FALSE(std::filesystem::exists(high_dat(root)));
}
