// Levels as links in the editor: "Teilen" shows the edited level's link and puts it on the
// clipboard, a link pasted from the clipboard opens its level, a link given at the start
// (the browser's editor.html#...) is test-played at once, and the command line makes and
// reads links for scripts. The link itself is world/level_link.
#pragma once
#include <string>
#include <vector>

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
