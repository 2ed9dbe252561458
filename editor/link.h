// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Levels as links in the editor: "Teilen" shows the edited level's link and puts it on the
// clipboard, a link pasted from the clipboard opens its level, a link given at the start
// (the browser's editor.html#...) is test-played at once, and the command line makes and
// reads links for scripts. The link itself is world/level_link.
#pragma once
#include <string>
#include <vector>

struct Editor;

// The address the links point at: the web folder's (GRABO_WEB_URL at build time).
const char* link_address();

// The command line's link commands:
//   --link FILE [TITLE]     prints the link of a level file as the game reads it, with an
//                           optional title (UTF-8, at most 40 characters)
//   --from-link LINK OUT    writes the level file of a link ("-": the link is read from
//                           standard input) and prints the level's title, if it has one
// True when `args` asks for one of them; `exit_code` is then 0, or 1 with a message on
// stderr and nothing written, or 2 for a wrong number of arguments.
bool link_command(const std::vector<std::string>& args, int& exit_code);

// Whether a program argument is a link (it holds a '#'), not a slot or a file.
bool is_link_argument(const std::string& arg);

// The editor's start with a link: its level without a file, test-played at once with its
// title shown, then in the editor. A link that cannot be read gives a new level and says
// why on the page.
void editor_start_with_link(Editor& ed, const std::string& text);

// "Teilen": asks for the title (Enter keeps the one there is), then shows the link on the
// page and puts it on the clipboard.
void editor_share(Editor& ed);

// Ctrl+V: the clipboard's link opens its level (after asking, when the edit has unsaved
// changes); other text is refused on the page.
void editor_paste(Editor& ed);
// The pasted level, once the question before it is answered.
void editor_open_pasted(Editor& ed);

// Asks which slot a level without a file goes into; false (nothing chosen) on an empty or
// wrong answer. Sets ed.slot and ed.path.
bool editor_choose_slot(Editor& ed);

// The title under the status line of test play, when the level has one.
void show_title_in_play(const Editor& ed);
