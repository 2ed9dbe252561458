// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Levels as links in the editor, through the fake host: "Teilen", a pasted link, the start
// with a link (the browser's editor.html#...) and the command line's link commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "editor/link.h"
#include "platform/host.h"
#include "platform/platform.h"
#include "tests/frontend_test_support.h"
#include "tests/level_fixture.h"
#include "tests/test_support.h"
#include "world/level.h"
#include "world/level_link.h"
#include "world/world_state.h"

namespace {

constexpr int CTRL_S = 's', CTRL_V = 'v';

// A 10 x 8 room of sand inside walls, the player at (2, 2), an apple in the corner.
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
// Another level: a corridor with a monster at its end.
const std::vector<std::string> CORRIDOR = {
    "#########",  //
    "#P a   M#",  //
    "#########",
};

class EditorLinkTest : public ::testing::Test {
protected:
    LevelData corridor;
    std::string root;
    Editor ed;
    double t = 0.0;

    void SetUp() override {
        reset_all();
        root = make_game_folder();
        // The corridor as the game reads it.
        write_file(level_path(root, 9), level_text(CORRIDOR));
        level = 9;
        load_level();
        corridor = level_data_from_world();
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
        editor_draw(ed);
        t = fake_host::now();
    }
    double soon() {
        t = std::max(t, fake_host::now());
        return t + 0.01;
    }
    bool run(double dt = 0.05) {
        t = std::max(t, fake_host::now()) + dt;
        bool running = true;
        while (fake_host::now() < t && (running = editor_step(ed))) {
            if (ed.redraw) editor_draw(ed);
            clock_idle_until_input(t);
        }
        return running;
    }
    void ctrl(int letter) { fake_host::control_letter(soon(), letter), run(); }
    void type(const std::string& text) { fake_host::type_text(soon(), text), run(); }
    // A key that opens a line input, and what is typed into it.
    void type_into(const std::string& key, const std::string& text) {
        fake_host::type_text(soon() + 0.2, text);
        type(key);
        run(0.5);
    }
    std::string message() const {
        std::string all;
        for (const std::string& line : ed.message) all += line + "\n";
        return all;
    }
};

}  // namespace

// T asks for the title (Enter alone keeps it), shows the link on the page and puts it on
// the clipboard: the link of the level as it is, with the title.
TEST_F(EditorLinkTest, ShareShowsTheLinkAndPutsItOnTheClipboard) {
    open(2, ROOM);
    edit_set_cell(ed.edit, 3, 3, TILE_BANANAS);
    type_into("t", "Kammer\r");
    const std::string link = level_link(link_address(), ed.edit.level, "Kammer");
    EXPECT_EQ(fake_host::clipboard(), link);
    EXPECT_EQ(ed.title, "Kammer");
    // The whole link stands in the box, 62 characters a line.
    std::string shown;
    for (size_t i = 2; i < ed.message.size(); ++i) shown += ed.message[i];
    EXPECT_EQ(shown, link);
    editor_draw(ed);
    EXPECT_EQ(screen_text(6, 4, 62), link.substr(0, 62));

    type("x");  // the box goes
    fake_host::set_clipboard("");
    type_into("T", "\r");
    EXPECT_EQ(ed.title, "Kammer");
    EXPECT_EQ(fake_host::clipboard(), link);
}

// Ctrl+V with a link opens its level without a file (after asking about unsaved changes);
// nothing of the player's slots changes until Ctrl+S stores it into the slot named.
TEST_F(EditorLinkTest, PastedLinkOpensItsLevelUntilItIsStored) {
    open(1, ROOM);
    write_file(level_path(root, 3), level_text(ROOM));
    const std::string slot3 = read_file(level_path(root, 3));
    edit_set_cell(ed.edit, 3, 3, TILE_BANANAS);  // unsaved

    fake_host::set_clipboard("Spiel mal: " + level_link("http://x", corridor, "Gang") + "\n");
    ctrl(CTRL_V);
    EXPECT_EQ(ed.question, Question::open_link);
    type("n");
    EXPECT_EQ(ed.edit.level, corridor);
    EXPECT_EQ(ed.title, "Gang");
    EXPECT_EQ(ed.slot, 0);
    EXPECT_TRUE(ed.path.empty());
    EXPECT_TRUE(edit_unsaved(ed.edit));
    EXPECT_TRUE(fake_host::unsaved_work());
    EXPECT_EQ(read_file(level_path(root, 1)), level_text(ROOM));
    EXPECT_TRUE(fake_host::files_written().empty());

    // Esc asks first; no answer stores nothing.
    type("\x1B");
    EXPECT_EQ(ed.question, Question::quit);
    type("\x1B");
    fake_host::type_text(soon() + 0.2, "\r");
    ctrl(CTRL_S);
    run(0.5);
    EXPECT_TRUE(ed.path.empty());
    EXPECT_TRUE(fake_host::files_written().empty());

    // Into slot 3: its file is the level, its shipped level kept.
    fake_host::type_text(soon() + 0.2, "3\r");
    ctrl(CTRL_S);
    run(0.5);
    EXPECT_EQ(ed.slot, 3);
    EXPECT_FALSE(edit_unsaved(ed.edit));
    EXPECT_EQ(read_file(level_path(root, 3)), level_file_bytes(corridor));
    EXPECT_EQ(read_file(root + "/Data/Original/l03.dat"), slot3);
    EXPECT_EQ(ed.title, "Gang");
}

// What is no link stays out: the level, its file and its history stay as they were, and the
// page says why.
TEST_F(EditorLinkTest, PastedTextThatIsNoLinkIsRefused) {
    open(1, ROOM);
    edit_set_cell(ed.edit, 3, 3, TILE_BANANAS);
    const LevelData edited = ed.edit.level;
    const std::string link = level_link("http://x", corridor, "");
    const struct {
        std::string clipboard;
        std::string says;
    } cases[] = {
        {"", "KEIN TEXT"},
        {"Hallo", "KEINE STUFE"},
        {link.substr(0, link.size() - 3), "ABGESCHNITTEN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.clipboard);
        fake_host::set_clipboard(c.clipboard);
        ctrl(CTRL_V);
        EXPECT_EQ(ed.question, Question::none);
        EXPECT_NE(message().find(c.says), std::string::npos) << message();
        type("x");
        EXPECT_EQ(ed.edit.level, edited);
        EXPECT_EQ(ed.slot, 1);
    }
}

// A link at the start (the browser's fragment) is test-played at once with its title under
// the status line; Esc leaves test play, and the level is in the editor without a file. No
// slot and no high score list is touched.
TEST_F(EditorLinkTest, StartWithALinkPlaysItAtOnce) {
    fake_host::key_press(0.5, SC_ESCAPE);
    editor_start_with_link(ed, "#" + level_link_fragment(corridor, "Der Gang"));
    EXPECT_EQ(screen_text(37, 2, 15), "TITEL: Der Gang");
    EXPECT_EQ(screen_text(36, 2, 7), "PUNKTE:");  // the game's status line
    EXPECT_EQ(ed.edit.level, corridor);
    EXPECT_EQ(ed.title, "Der Gang");
    EXPECT_EQ(ed.slot, 0);
    EXPECT_TRUE(fake_host::files_written().empty());
    EXPECT_FALSE(std::filesystem::exists(root + "/Data/High.dat"));

    // A link that cannot be read: a new level, and why on the page.
    Editor other;
    editor_start_with_link(other, "#1AAAA");
    EXPECT_TRUE(other.path.empty());
    EXPECT_NE(other.message.size(), 0u);
    EXPECT_EQ(other.message[1], link_error_german(LinkError::cut));
}

// The command line: --link prints a level file's link, --from-link writes the file of a
// link; what cannot be read gives a message and a non-zero exit code, and no file.
TEST_F(EditorLinkTest, CommandLineMakesAndReadsLinks) {
    const std::string file = root + "/corridor.dat", out = root + "/out.dat";
    write_file(file, level_file_bytes(corridor));
    set_game_root("");
    int code = -1;

    testing::internal::CaptureStdout();
    EXPECT_TRUE(link_command({"--link", file,
                              "Gr\xC3\xBC\xC3\x9F"
                              "e"},
                             code));
    const std::string link = testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(link, level_link(link_address(), corridor,
                               "Gr\x81\xE1"
                               "e") +
                        "\n");

    testing::internal::CaptureStdout();
    EXPECT_TRUE(link_command({"--from-link", link, out}, code));
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Gr\xC3\xBC\xC3\x9F"
              "e\n");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(read_file(out), level_file_bytes(corridor));
    std::filesystem::remove(out);

    const struct {
        std::vector<std::string> args;
        int code;
    } refused[] = {
        {{"--from-link", link.substr(0, link.size() / 2), out}, 1},
        {{"--from-link", "https://example.org/editor.html", out}, 1},
        {{"--link", root + "/missing.dat"}, 1},
        {{"--link", file, std::string(41, 'x')}, 1},
        {{"--link"}, 2},
        {{"--from-link", link}, 2},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.args.size() > 1 ? r.args[1].substr(0, 40) : r.args[0]);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(link_command(r.args, code));
        EXPECT_FALSE(testing::internal::GetCapturedStderr().empty());
        EXPECT_EQ(code, r.code);
        EXPECT_FALSE(std::filesystem::exists(out));
    }
    EXPECT_FALSE(link_command({"3"}, code));
}
