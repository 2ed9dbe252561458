// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "editor/link.h"

#include <cstdio>
#include <cstdlib>

#include "editor/editor.h"
#include "editor/slots.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "world/level.h"
#include "world/level_data.h"
#include "world/level_link.h"

#ifndef GRABO_WEB_URL
#error "GRABO_WEB_URL: the web folder's address, set by CMakeLists.txt"
#endif

namespace {

constexpr char PROGRAM[] = "graboglumps-editor";

// A path on the command line as the host reads it: from the working folder, whatever the
// game's root (the Windows editor may set it beside the program).
std::string from_here(const std::string& path) {
    const std::vector<std::string> absolute = editor_absolute_arguments({path});
    return absolute.size() == 1 ? absolute[0] : path;
}

int refuse(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, what.c_str());
    return 1;
}

int print_link(const std::string& name, const std::string& title_utf8) {
    const std::string file = from_here(name);
    std::string bytes;
    // The file is read here only so that a file that cannot be read is refused before
    // load_level_file is called.
    if (!read_host_file(file, bytes, 1)) return refuse("cannot read " + name);
    // The title is measured after conversion to code page 437, one byte per character, so the
    // limit counts the characters the game shows rather than UTF-8 bytes.
    const std::string title = utf8_to_cp437(title_utf8);
    if (title.size() > LINK_TITLE_MAX)
        return refuse("the title has more than " + std::to_string(LINK_TITLE_MAX) + " characters");
    // load_level_file fills the world, and level_data_from_world takes the level back from it;
    // each value the load had to change is reported as a warning, and the link is still made.
    load_level_file(file);
    for (const LevelCut& cut : level_load_cuts)
        std::fprintf(stderr, "%s: %s: the %s %d is read as %d, as the game does\n", PROGRAM,
                     name.c_str(), cut.what.c_str(), cut.value, cut.kept);
    const std::string link = level_link(link_address(), level_data_from_world(), title);
    // An empty link means this level cannot be put in a link.
    if (link.empty()) return refuse(name + ": " + link_error_text(LinkError::level_unfit));
    std::printf("%s\n", link.c_str());
    return 0;
}

int write_from_link(std::string link, const std::string& out) {
    if (link == "-") {
        // Standard input, as long as a link can be.
        link.clear();
        char chunk[4096];
        for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, stdin)) > 0;) {
            link.append(chunk, n);
            // Reading stops once more than twice LINK_TEXT_MAX bytes have arrived, so an endless
            // stream stays bounded; the text read so far then goes to level_from_link as it is.
            if (link.size() > 2 * LINK_TEXT_MAX) break;
        }
    }
    const LinkRead read = level_from_link(link);
    if (read.error != LinkError::none) {
        std::string why = link_error_text(read.error);
        // For a bad character the message names the character and its place counted from 1:
        // position 0 is shown as place 1.
        if (read.error == LinkError::bad_character)
            why += " ('" + std::string(1, link[read.position]) + "' at place " +
                   std::to_string(read.position + 1) + ")";
        return refuse("the link cannot be read: " + why + "; nothing written");
    }
    // The level file is written only after the link was read without error, so a bad link writes
    // nothing to OUT.
    if (!write_level_file(from_here(out), read.level)) return refuse("cannot write " + out);
    if (!read.title.empty()) std::printf("%s\n", cp437_to_utf8(read.title).c_str());
    return 0;
}

}  // namespace

const char* link_address() {
    return GRABO_WEB_URL;
}

bool link_command(const std::vector<std::string>& args, int& exit_code) {
    // False for any other first argument, so the caller can go on to read the arguments as a slot,
    // a file or a link.
    if (args.empty() || (args[0] != "--link" && args[0] != "--from-link")) return false;
    const bool to_link = args[0] == "--link";
    // --link takes two or three arguments (the command, FILE and an optional TITLE); --from-link
    // takes exactly three.
    if (to_link ? args.size() < 2 || args.size() > 3 : args.size() != 3) {
        std::fprintf(stderr,
                     "usage: %s --link FILE [TITLE]    prints the link of a level file\n"
                     "       %s --from-link LINK OUT   writes the level file of a link "
                     "(LINK - reads it from standard input)\n",
                     PROGRAM, PROGRAM);
        exit_code = 2;
        return true;
    }
    exit_code = to_link ? print_link(args[1], args.size() > 2 ? args[2] : "")
                        : write_from_link(args[1], args[2]);
    // Flushed so that the printed link or title is written out before the caller ends the program.
    std::fflush(stdout);
    return true;
}

// --- the editor's side --------------------------------------------------------------------

namespace {

// The box's lines are 62 characters wide; a link longer than fits is counted, not shown.
constexpr size_t BOX_WIDTH = 62, BOX_LINK_LINES = 18;

void open_link_level(Editor& ed, const LevelData& level, const std::string& title) {
    // Opened as slot 0 with an empty path: the level has no file yet.
    editor_open_level(ed, 0, "", level);
    ed.title = title;
    // In no slot yet: leaving asks whether to store it.
    ed.edit.saved_known = false;
    ed.status = "AUS EINEM LINK";
    // Tells the host that there is unsaved work.
    host_unsaved_work(true);
}

std::vector<std::string> refusal_lines(LinkError error) {
    return {
        "DIESE STUFE L\x8E\xE1T SICH NICHT \x99"
        "FFNEN:",
        link_error_german(error)};
}

// Only trailing spaces are removed; leading spaces stay in the answer.
std::string trimmed(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

bool is_link_argument(const std::string& arg) {
    // A '#' anywhere in the argument is enough.
    return arg.find('#') != std::string::npos;
}

void editor_start_with_link(Editor& ed, const std::string& text) {
    const LinkRead read = level_from_link(text);
    if (read.error != LinkError::none) {
        // On a read error, a new level opens instead, with the reason in the message and no test
        // play.
        editor_open_level(ed, 0, "", new_level());
        ed.status = "NEUE STUFE";
        ed.message = refusal_lines(read.error);
        return;
    }
    open_link_level(ed, read.level, read.title);
    // A readable link is test-played as soon as its level is open.
    editor_test_play(ed);
}

void editor_share(Editor& ed) {
    // An open edit is ended before the page is drawn and the link is made from ed.edit.level.
    if (ed.edit.open) edit_end(ed.edit);
    editor_draw(ed);
    screen_lock();
    editor_draw_box(
        {"TEILEN: DER TITEL DER STUFE IM LINK (H\x99"
         "CHSTENS 40 ZEICHEN)",
         ed.title.empty() ? "BISHER OHNE TITEL" : "BISHER: " + ed.title,
         "ENTER OHNE EINGABE BEH\x8E"
         "LT IHN",
         "", ""});
    // Puts the cursor inside the box, where read_line then takes the title.
    text_locate(8, 4);
    screen_unlock();
    const std::string typed = trimmed(read_line("TITEL"));
    // An empty answer keeps the current title; a longer one is cut to LINK_TITLE_MAX characters.
    if (!typed.empty()) ed.title = typed.substr(0, LINK_TITLE_MAX);

    const std::string link = level_link(link_address(), ed.edit.level, ed.title);
    ed.redraw = true;
    if (link.empty()) {
        ed.message = {link_error_german(LinkError::level_unfit)};
        return;
    }
    const bool copied = host_clipboard_put(link);
    ed.message = {copied ? "DER LINK DIESER STUFE IST IN DER ZWISCHENABLAGE:"
                         : "DER LINK DIESER STUFE (ZWISCHENABLAGE NICHT ERREICHBAR):",
                  ""};
    // A link of up to 62 × 18 = 1116 characters is shown in 62-character lines (130 characters
    // give lines of 62, 62 and 6); a longer link only has its length shown.
    if (link.size() <= BOX_WIDTH * BOX_LINK_LINES) {
        for (size_t i = 0; i < link.size(); i += BOX_WIDTH)
            ed.message.push_back(link.substr(i, BOX_WIDTH));
    } else {
        ed.message.push_back(std::to_string(link.size()) + " ZEICHEN, ZU LANG ZUM ZEIGEN");
    }
    ed.status = "LINK IN DER ZWISCHENABLAGE";
    // The status says the link was only shown when the clipboard could not take it.
    if (!copied) ed.status = "LINK GEZEIGT";
}

void editor_paste(Editor& ed) {
    const std::string text = host_clipboard_text();
    ed.redraw = true;
    if (text.empty()) {
        ed.message = {"IN DER ZWISCHENABLAGE IST KEIN TEXT"};
        return;
    }
    const LinkRead read = level_from_link(text);
    // Text that is not a readable link is refused on the page, and the edit stays as it is.
    if (read.error != LinkError::none) {
        ed.message = refusal_lines(read.error);
        return;
    }
    ed.pasted = read.level;
    ed.pasted_title = read.title;
    // With unsaved changes, the level waits in ed.pasted and a question opens; editor_open_pasted
    // runs once the question is answered.
    if (edit_unsaved(ed.edit)) {
        ed.question = Question::open_link;
        return;
    }
    editor_open_pasted(ed);
}

void editor_open_pasted(Editor& ed) {
    open_link_level(ed, ed.pasted, ed.pasted_title);
    // Cleared so that the pasted level is not kept after it has been opened.
    ed.pasted = LevelData();
}

bool editor_choose_slot(Editor& ed) {
    editor_draw(ed);
    screen_lock();
    editor_draw_box({"DIE STUFE HAT NOCH KEINE DATEI: IN WELCHE STUFE DES SPIELS",
                     "(1 BIS 20) SOLL SIE? DIE STUFE DORT WIRD ERSETZT; IHR",
                     "ORIGINAL BLEIBT (TASTE O HOLT ES ZUR\x9A"
                     "CK). ENTER OHNE ZAHL: NICHTS",
                     "", ""});
    text_locate(8, 4);
    screen_unlock();
    const std::string typed = trimmed(read_line("STUFE"));
    ed.redraw = true;
    // Only one or two digits are read as a number; anything else, such as "7a" or "100", gives 0
    // and so fails the range check below.
    const int slot = typed.size() <= 2 && !typed.empty() &&
                             typed.find_first_not_of("0123456789") == std::string::npos
                         ? std::atoi(typed.c_str())
                         : 0;
    if (slot < 1 || slot > SLOT_COUNT) {
        // An empty answer means nothing was saved; a wrong answer names the slot range.
        ed.status = typed.empty() ? "NICHT GESPEICHERT" : "STUFE 1 BIS 20";
        return false;
    }
    ed.slot = slot;
    // The chosen slot's file becomes the path that the level is saved to.
    ed.path = slot_path(slot);
    return true;
}

void show_title_in_play(const Editor& ed) {
    if (ed.title.empty()) return;
    // Row 37, under the status line, where the game draws nothing: printed again after the
    // level started over on a cleared page, which the missing first letter tells.
    constexpr int ROW = 37, COLUMN = 2;
    // Text cells are 8 × 16 pixels counted from 1, so row 37, column 2 starts at pixel (8, 576).
    const int x0 = (COLUMN - 1) * 8, y0 = (ROW - 1) * 16;
    // If any pixel in the first letter's cell is not background, the title is taken as already
    // shown and is not printed again.
    for (int y = y0; y < y0 + 16; ++y)
        for (int x = x0; x < x0 + 8; ++x)
            if (screen_pixel(x, y) != COLOR_BACKGROUND) return;
    text_locate(ROW, COLUMN);
    text_print("TITEL: " + ed.title, false);
}
