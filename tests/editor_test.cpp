// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The level editor through the fake host: scripted pointer and keys, the page's pixels and
// the files it writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "editor/editor.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "presentation/sprites.h"
#include "tests/level_fixture.h"
#include "tests/test_support.h"
#include "world/level.h"
#include "world/world_state.h"

namespace {

constexpr int CTRL_Z = 'z', CTRL_Y = 'y', CTRL_S = 's';
constexpr int LEFT = 1, RIGHT = 2, MIDDLE = 4;

// A 10 x 8 room of sand inside walls, the player at (2, 2).
const std::vector<std::string> ROOM = {
    "##########",  //
    "#Ps.....a#",  //
    "#ssssssss#",  //
    "#ssssssss#",  //
    "#ssssssss#",  //
    "#ssssssss#",  //
    "#ssssssss#",  //
    "##########",
};

class EditorTest : public ::testing::Test {
protected:
    std::string root;
    Editor ed;
    double t = 0.0;  // the script's clock

    void SetUp() override {
        reset_all();
        root = make_game_folder();
        fake_host::set_time_limit(1000.0);
        input_want_control_letters(EDITOR_CONTROL_LETTERS);
        input_take_close_requests(true);
        host_pointer_free(true);
    }
    void TearDown() override {
        hold_level(nullptr);
        set_game_root("");
        std::filesystem::remove_all(root);
    }

    void open(int slot, const std::vector<std::string>& rows) {
        write_file(level_path(root, slot), level_text(rows));
        ed = Editor();
        editor_open(ed, slot, "");
        ed.view_x = ed.view_y = 1;  // cell (x, y) at pixel ((x - 1) * 40, (y - 1) * 40)
        editor_draw(ed);
        t = fake_host::now();
    }
    // A moment just ahead, for the next scripted event (the editor may have run ahead of the
    // script, in test play).
    double soon() {
        t = std::max(t, fake_host::now());
        return t + 0.01;
    }
    // Lets the editor take everything scripted up to `dt` seconds from now.
    bool run(double dt = 0.05) {
        t = std::max(t, fake_host::now()) + dt;
        bool running = true;
        while (fake_host::now() < t && (running = editor_step(ed))) {
            if (ed.redraw) editor_draw(ed);
            clock_idle_until_input(t);
        }
        return running;
    }
    static int cell_x(int32_t x) { return (x - 1) * EDITOR_CELL + 20; }
    static int cell_y(int32_t y) { return (y - 1) * EDITOR_CELL + 20; }
    void at(int px, int py) { fake_host::mouse_at(soon(), px, py), run(); }
    void press(int button) { fake_host::mouse_buttons(soon(), button), run(); }
    void release() { fake_host::mouse_buttons(soon(), 0), run(); }
    void click(int px, int py, int button = LEFT) {
        at(px, py);
        press(button);
        release();
    }
    void drag(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
        at(cell_x(x0), cell_y(y0));
        press(LEFT);
        at(cell_x(x1), cell_y(y1));
        release();
    }
    void ctrl(int letter) { fake_host::control_letter(soon(), letter), run(); }
    void type(const std::string& text) { fake_host::type_text(soon(), text), run(); }
    void key(int extended) { fake_host::type_extended(soon(), extended), run(); }
    void choose(int entry) {
        click(EDITOR_PANEL_X + entry % EDITOR_PALETTE_COLUMNS * EDITOR_CELL + 20,
              entry / EDITOR_PALETTE_COLUMNS * EDITOR_CELL + 20);
    }
    int32_t cell(int32_t x, int32_t y) const { return ed.edit.level.at(x, y); }
};

int entry_of(int32_t code) {
    for (int i = 0; i < PALETTE_TILE_COUNT; ++i)
        if (PALETTE_TILES[i] == code) return i;
    return -1;
}

}  // namespace

// The pen paints every cell the pointer passes, a line and a rectangle take their cells, the
// right button picks a cell's tile; each is one step that Ctrl+Z undoes and Ctrl+Y or
// Ctrl+Shift+Z redoes.
TEST_F(EditorTest, PaintsLinesRectanglesAndUndoesThem) {
    open(1, ROOM);
    const LevelData before = ed.edit.level;
    choose(entry_of(TILE_WALL2));
    drag(3, 3, 7, 3);  // one jump of the pointer over five cells
    for (int32_t x = 3; x <= 7; ++x) EXPECT_EQ(cell(x, 3), TILE_WALL2) << x;
    // Visible on the page at once.
    EXPECT_EQ(cell_colour((3 - 1) * 40, (3 - 1) * 40), test_sprite_colour(SPR_WALL2));

    click(cell_x(9), cell_y(2), RIGHT);  // the apple into the palette
    EXPECT_EQ(ed.palette, entry_of(TILE_APPLE));
    type("l");
    drag(2, 4, 5, 7);
    for (const auto& c : line_cells(2, 4, 5, 7)) EXPECT_EQ(cell(c.first, c.second), TILE_APPLE);
    EXPECT_EQ(cell(3, 4), TILE_SAND);  // a diagonal, not a rectangle
    type("r");
    choose(entry_of(TILE_EMPTY));
    drag(8, 7, 6, 5);
    for (int32_t x = 6; x <= 8; ++x)
        for (int32_t y = 5; y <= 7; ++y) EXPECT_EQ(cell(x, y), TILE_EMPTY);
    const LevelData painted = ed.edit.level;
    EXPECT_EQ(ed.edit.history.size(), 3u);

    ctrl(CTRL_Z);
    ctrl(CTRL_Z);
    ctrl(CTRL_Z);
    EXPECT_EQ(ed.edit.level, before);
    EXPECT_FALSE(edit_unsaved(ed.edit));
    ctrl(CTRL_Y);
    EXPECT_EQ(cell(5, 3), TILE_WALL2);
    EXPECT_EQ(cell(2, 4), TILE_SAND);
    fake_host::key_press(soon(), SC_LSHIFT);
    ctrl(CTRL_Z);
    ctrl(CTRL_Z);
    fake_host::key_release(soon(), SC_LSHIFT);
    EXPECT_EQ(ed.edit.level, painted);
    EXPECT_TRUE(edit_unsaved(ed.edit));
    EXPECT_TRUE(fake_host::unsaved_work());
}

// A key in the middle of a stroke ends it: what the pen painted stays (and is saved), the
// pointer moving on paints no more.
TEST_F(EditorTest, KeyEndsAStroke) {
    open(1, ROOM);
    choose(entry_of(TILE_WALL2));
    at(cell_x(3), cell_y(3));
    press(LEFT);
    ctrl(CTRL_S);
    at(cell_x(5), cell_y(5));
    release();
    EXPECT_EQ(cell(3, 3), TILE_WALL2);
    EXPECT_EQ(cell(5, 5), TILE_SAND);
    EXPECT_EQ(cell(4, 4), TILE_SAND);
    EXPECT_FALSE(edit_unsaved(ed.edit));
    EXPECT_EQ(read_file(level_path(root, 1)), level_file_bytes(ed.edit.level));
}

// The player's start moves, monsters come and go with a click; at most 21.
TEST_F(EditorTest, PlacesStartAndMonsters) {
    open(1, ROOM);
    choose(PALETTE_PLAYER);
    click(cell_x(5), cell_y(2));
    EXPECT_EQ(ed.edit.level.player_x, 5);
    choose(PALETTE_MONSTER);
    click(cell_x(6), cell_y(2));
    click(cell_x(7), cell_y(2));
    click(cell_x(6), cell_y(2));  // taken away again
    ASSERT_EQ(ed.edit.level.monster_count(), 1);
    EXPECT_EQ(ed.edit.level.monster_x[0], 7);
    for (int i = 0; i < 30; ++i) edit_add_monster(ed.edit, 2 + i % 8, 3 + i / 8);
    EXPECT_EQ(ed.edit.level.monster_count(), 21);
}

// The grey edges drag the level's size; G takes it as numbers; both are undone in one step.
TEST_F(EditorTest, ResizesFromTheEdgesAndByNumbers) {
    open(1, ROOM);
    drag(11, 3, 13, 3);  // the right edge two columns out
    EXPECT_EQ(ed.edit.level.level_width, 12);
    EXPECT_EQ(cell(12, 4), TILE_WALL1);
    drag(4, 9, 4, 7);  // the bottom edge two rows in
    EXPECT_EQ(ed.edit.level.level_height, 6);
    ed.view_x = ed.view_y = -1;
    editor_draw(ed);
    // The left edge (column 0, now at the view's second column) one column out: the level
    // moves right by one, the start with it.
    at(20 + 40, 20 + 120);
    press(LEFT);
    at(20, 20 + 120);
    release();
    EXPECT_EQ(ed.edit.level.level_width, 13);
    EXPECT_EQ(ed.edit.level.player_x, 3);
    EXPECT_EQ(cell(3, 2), TILE_EMPTY);

    type("g30\r20\r");
    EXPECT_EQ(ed.edit.level.level_width, 30);
    EXPECT_EQ(ed.edit.level.level_height, 20);
    type("g551\r20\r");
    EXPECT_EQ(ed.edit.level.level_width, 30);  // beyond what the game reads: refused

    for (int i = 0; i < 4; ++i) ctrl(CTRL_Z);
    EXPECT_EQ(ed.edit.level.level_width, 10);
    EXPECT_EQ(ed.edit.level.level_height, 8);
    EXPECT_FALSE(edit_unsaved(ed.edit));
}

// Ctrl+S writes the game's file format, which the game reads back to the same level; the
// shipped level is kept at the first save and comes back on request.
TEST_F(EditorTest, SavesTheGamesFormatAndGivesTheOriginalBack) {
    open(2, ROOM);
    const std::string original = read_file(level_path(root, 2));
    choose(entry_of(TILE_DYNAMITE));
    drag(4, 4, 4, 4);
    ctrl(CTRL_S);
    EXPECT_FALSE(edit_unsaved(ed.edit));
    EXPECT_EQ(read_file(level_path(root, 2)), level_file_bytes(ed.edit.level));
    EXPECT_EQ(read_file(root + "/Data/Original/l02.dat"), original);
    const LevelData saved = ed.edit.level;

    level = 2;
    load_level();  // as the game loads it
    EXPECT_EQ(grid[4][4], TILE_DYNAMITE);
    EXPECT_EQ(level_data_from_world(), saved);

    // A second save keeps the first original.
    drag(5, 4, 5, 4);
    ctrl(CTRL_S);
    EXPECT_EQ(read_file(root + "/Data/Original/l02.dat"), original);

    type("o");
    EXPECT_EQ(ed.question, Question::restore);
    type("j");
    EXPECT_EQ(read_file(level_path(root, 2)), original);
    EXPECT_EQ(cell(4, 4), TILE_SAND);
    EXPECT_FALSE(edit_unsaved(ed.edit));
}

// Each rule the level breaks stands in the list with its cell; a click on it jumps there.
TEST_F(EditorTest, RuleListNamesTheCellsAndJumps) {
    write_file(level_path(root, 5), level_file_bytes(new_level()));
    editor_open(ed, 5, "");
    run();
    EXPECT_TRUE(ed.breaches.empty());
    // A hole through the bottom wall below the sand.
    choose(entry_of(TILE_SAND));
    for (int32_t y = 21; y <= 26; ++y) edit_set_cell(ed.edit, 12, y, TILE_SAND);
    ed.breaches_stale = true;
    ed.view_x = ed.view_y = 1;
    run();
    ASSERT_FALSE(ed.breaches.empty());
    bool opening = false;
    for (const LevelBreach& b : ed.breaches)
        if (b.kind == LevelBreach::opening && b.x == 12 && b.y == 26) opening = true;
    EXPECT_TRUE(opening);
    editor_draw(ed);
    // The first entry's row under the level.
    const LevelBreach first = ed.breaches[0];
    click(100, EDITOR_LIST_ROW * 16 + 8);
    EXPECT_TRUE(ed.mark);
    EXPECT_EQ(ed.mark_x, first.x);
    EXPECT_EQ(ed.mark_y, first.y);
    int32_t x = 0, y = 0;
    ASSERT_TRUE(editor_view_cell(ed, EDITOR_VIEW_COLUMNS * 20, EDITOR_VIEW_ROWS * 20, x, y));
    EXPECT_LE(std::abs(x - first.x), EDITOR_VIEW_COLUMNS / 2);
    EXPECT_LE(std::abs(y - first.y), EDITOR_VIEW_ROWS / 2);
}

// F5 plays the level in the game's loop: finished, given up with Esc or lost, the editor
// comes back with its level and history as they were, and the high score list untouched.
TEST_F(EditorTest, TestPlayRunsTheGameAndComesBack) {
    const std::vector<std::string> corridor = {
        "#######",  //
        "#P a  #",  //
        "#######",
    };
    open(3, corridor);
    choose(entry_of(TILE_BANANAS));
    drag(5, 2, 5, 2);
    const LevelData edited = ed.edit.level;
    const size_t steps = ed.edit.history.size();

    // Walks right over the apple and the bananas: the level is finished.
    fake_host::hold_key(soon() + 0.2, soon() + 3.0, SC_RIGHT);
    key(EXT_F1 + 4);
    // The game ate both, said so, and started the level over for the next round.
    EXPECT_EQ(player_x, 2);
    EXPECT_EQ(collectibles_left, 2);
    EXPECT_EQ(score, 15);
    EXPECT_EQ(ed.edit.level, edited);
    EXPECT_EQ(ed.edit.history.size(), steps);
    EXPECT_TRUE(fake_host::pointer_free());
    const std::vector<std::string> sounds = sound_files();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "next.wav"), 2);

    // Esc comes back at once, without the life-loss sequence.
    fake_host::key_press(soon() + 0.5, SC_ESCAPE);
    const double before = t;
    key(EXT_F1 + 4);
    fake_host::key_release(soon(), SC_ESCAPE);
    run();
    EXPECT_LT(fake_host::now() - before, 2.0);

    // A monster beside the start takes both lives; after the game-over show the editor is
    // back, with the edit as it was.
    edit_add_monster(ed.edit, 3, 2);
    ed.breaches_stale = true;
    key(EXT_F1 + 4);
    EXPECT_EQ(game_state, 0);
    EXPECT_EQ(ed.edit.level.monster_count(), 1);
    ctrl(CTRL_Z);  // the history still works
    EXPECT_EQ(ed.edit.level, edited);
    EXPECT_FALSE(std::filesystem::exists(root + "/Data/High.dat"));
    EXPECT_TRUE(ed.running);
}

// Leaving with unsaved changes asks first: N leaves them, J saves them, Esc goes back to the
// level; the window's close request asks the same way.
TEST_F(EditorTest, LeavingWithUnsavedChangesAsks) {
    open(4, ROOM);
    EXPECT_TRUE(ed.running);
    type("\x1B");
    EXPECT_FALSE(ed.running);  // nothing changed: gone at once

    open(4, ROOM);
    const std::string file = read_file(level_path(root, 4));
    drag(3, 3, 3, 3);
    fake_host::close_window(soon());
    run();
    EXPECT_EQ(ed.question, Question::quit);
    type("\x1B");
    EXPECT_EQ(ed.question, Question::none);
    EXPECT_TRUE(ed.running);
    type("\x1B");
    EXPECT_EQ(ed.question, Question::quit);
    type("n");
    EXPECT_FALSE(ed.running);
    EXPECT_EQ(read_file(level_path(root, 4)), file);

    open(4, ROOM);
    drag(3, 3, 3, 3);
    type("\x1B");
    type("j");
    EXPECT_FALSE(ed.running);
    EXPECT_NE(read_file(level_path(root, 4)), file);
    EXPECT_EQ(read_file(level_path(root, 4)), level_file_bytes(ed.edit.level));
}

// Files the game reads only in part open with a message of what was read and what was not;
// the level is what the game's loader makes of the file.
TEST_F(EditorTest, BadFilesOpenWithAMessage) {
    const struct {
        const char* name;
        std::string bytes;
        const char* note;  // a part of one of the message's lines
    } cases[] = {
        {"garbage",
         "\x7F"
         "ELF\x02\x01 binary, garbage\n,,\n",
         "KEINE GANZE ZAHL"},
        {"short", "2\r\n2\r\n5\r\n4\r\n0\r\n10,10,10\r\n", "DIE FEHLENDEN GELTEN ALS 0"},
        {"oversized", "2,2\r\n600,1\r\n0\r\n" + std::string(600 * 2, '1'), "BREITE 600 AUF 550"},
        {"too many monsters", "2,2,3,3,40\r\n1,1,1,1,1,1,1,1,1\r\n", "ZAHL DER MONSTER 40 AUF 21"},
        {"extra items", level_text(ROOM) + "7,7,7\r\n", "DER REST WIRD NICHT GELESEN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write_file(level_path(root, 6), c.bytes);
        editor_open(ed, 6, "");
        std::string all;
        for (const std::string& line : ed.message) all += line + "\n";
        EXPECT_NE(all.find(c.note), std::string::npos) << all;
        EXPECT_LE(ed.edit.level.level_width, 550);
        EXPECT_LE(ed.edit.level.monster_count(), 21);
        editor_draw(ed);
        type("x");  // any key takes the message away
        EXPECT_TRUE(ed.message.empty());
    }
    // A missing slot is a new level, clean by the rules.
    std::filesystem::remove(level_path(root, 6));
    editor_open(ed, 6, "");
    run();
    EXPECT_TRUE(ed.message.empty());
    EXPECT_TRUE(ed.breaches.empty());
}

// The view follows the cursor keys, the wheel, a drag with the middle button and a click
// into the overview, within a margin around the level.
TEST_F(EditorTest, ScrollsAndJumpsThroughTheOverview) {
    write_file(level_path(root, 7), level_file_bytes(level_data_new(200, 100, TILE_SAND)));
    editor_open(ed, 7, "");
    ed.view_x = ed.view_y = 1;
    key(EXT_RIGHT);
    key(EXT_DOWN);
    EXPECT_EQ(ed.view_x, 2);
    EXPECT_EQ(ed.view_y, 2);
    at(200, 200);
    fake_host::wheel(soon(), 0, -2);
    run();
    EXPECT_EQ(ed.view_y, 8);
    press(MIDDLE);
    at(200 - 3 * 40, 200);
    release();
    EXPECT_EQ(ed.view_x, 5);
    // The overview's right edge: the view centred on the level's last column, and from there
    // one more column at most (half a view beyond the level's edge).
    click(EDITOR_OVERVIEW_X + EDITOR_OVERVIEW_SIZE - 1, EDITOR_OVERVIEW_Y + 110);
    EXPECT_EQ(ed.view_x, 200 - EDITOR_VIEW_COLUMNS / 2);
    key(EXT_RIGHT);
    key(EXT_RIGHT);
    EXPECT_EQ(ed.view_x, 200 + EDITOR_VIEW_COLUMNS / 2 - EDITOR_VIEW_COLUMNS + 1);
}

// F6 has the level report's bots play the edited level; Esc stops them early.
TEST_F(EditorTest, ReportPlaysTheBotsOnTheEditedLevel) {
    open(8, {"#######", "#P a  #", "#######"});
    choose(entry_of(TILE_BANANAS));
    drag(6, 2, 6, 2);  // not saved: the bots play the edit
    key(EXT_F1 + 5);
    ASSERT_TRUE(ed.report);
    std::string all;
    for (const std::string& line : ed.report_lines) all += line + "\n";
    EXPECT_NE(all.find("\x8EPFEL 1   BANANEN 1"), std::string::npos) << all;
    EXPECT_NE(all.find("GIERIGER ROBOTER: FERTIG NACH 1 S"), std::string::npos) << all;
    EXPECT_NE(all.find("ZIELLOSER ROBOTER: 30 VON 30"), std::string::npos) << all;
    EXPECT_FALSE(clock_simulating());
    type(" ");
    EXPECT_FALSE(ed.report);
    EXPECT_EQ(cell(6, 2), TILE_BANANAS);

    fake_host::type_extended(soon(), EXT_F1 + 5);
    fake_host::type_char(soon(), 27);
    run();
    all.clear();
    for (const std::string& line : ed.report_lines) all += line + "\n";
    EXPECT_NE(all.find("ABGEBROCHEN"), std::string::npos) << all;
}

// F1 shows the keys on the page; any key returns.
TEST_F(EditorTest, HelpPageShowsTheKeys) {
    open(1, ROOM);
    key(EXT_F1);
    EXPECT_TRUE(ed.help);
    EXPECT_EQ(screen_pixel(0, 0), COLOR_BACKGROUND);
    type(" ");
    EXPECT_FALSE(ed.help);
    EXPECT_EQ(cell_colour(0, 0), test_sprite_colour(SPR_WALL1));
}

// The program's arguments: a slot, a file, nothing, or something it does not take.
TEST(EditorArguments, SlotFileOrNothing) {
    EXPECT_EQ(parse_editor_arguments({}).slot, 1);
    EXPECT_EQ(parse_editor_arguments({"7"}).slot, 7);
    EXPECT_TRUE(parse_editor_arguments({"21"}).bad);
    EXPECT_TRUE(parse_editor_arguments({"0"}).bad);
    EXPECT_TRUE(parse_editor_arguments({"--help"}).bad);
    EXPECT_TRUE(parse_editor_arguments({"a", "b"}).bad);
    const EditorTarget file = parse_editor_arguments({"my/level.dat"});
    EXPECT_EQ(file.slot, 0);
    EXPECT_EQ(file.path, "my/level.dat");
}

// Saving and undoing: the level counts as saved exactly where the history stood at the save.
TEST(Edit, SavedWhereTheHistoryStood) {
    Edit edit;
    edit_start(edit, level_data_new(4, 4, TILE_SAND));
    edit_set_cell(edit, 2, 2, TILE_WALL1);
    edit_mark_saved(edit);
    edit_set_cell(edit, 3, 3, TILE_WALL1);
    EXPECT_TRUE(edit_unsaved(edit));
    edit_undo(edit);
    EXPECT_FALSE(edit_unsaved(edit));
    edit_undo(edit);
    edit_set_cell(edit, 1, 1, TILE_APPLE);  // a new way: the saved state is gone for good
    edit_undo(edit);
    EXPECT_TRUE(edit_unsaved(edit));
    edit_set_cell(edit, 1, 1, TILE_SAND);  // no change, no step
    EXPECT_EQ(edit.history.size(), 1u);
}

// A change of size moves the starts with the cells, drops monsters cut off, and undoes and
// redoes to the same level.
TEST(Edit, ResizeMovesTheStartsAndUndoes) {
    Edit edit;
    LevelData lv = level_data_new(4, 4, TILE_SAND);
    lv.set(4, 1, TILE_APPLE);
    lv.player_x = lv.player_y = 2;
    lv.monster_x = {4, 1};
    lv.monster_y = {4, 3};
    edit_start(edit, lv);
    ASSERT_TRUE(edit_resize(edit, 2, -1, 0, 1, TILE_WALL2));
    const LevelData grown = edit.level;
    EXPECT_EQ(grown.level_width, 5);
    EXPECT_EQ(grown.level_height, 5);
    EXPECT_EQ(grown.at(1, 1), TILE_WALL2);
    EXPECT_EQ(grown.at(3, 1), TILE_SAND);
    EXPECT_EQ(grown.at(3, 5), TILE_WALL2);
    EXPECT_EQ(grown.player_x, 4);
    ASSERT_EQ(grown.monster_count(), 1);  // (4, 4) went with the last column
    EXPECT_EQ(grown.monster_x[0], 3);
    EXPECT_FALSE(edit_resize(edit, 0, 546, 0, 0, TILE_WALL1));  // beyond 550
    edit_undo(edit);
    EXPECT_EQ(edit.level, lv);
    edit_redo(edit);
    EXPECT_EQ(edit.level, grown);
}
