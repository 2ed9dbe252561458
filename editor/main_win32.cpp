// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The level editor on Windows: found beside the game's files like the game itself, the
// arguments go to the editor.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/editor.h"
#include "platform/win32/game_folder.h"
#include "platform/files.h"
#include "platform/sound.h"

// A program without a console of its own writes into nothing: the command line's link
// commands write into the console they were started from, unless their output goes
// elsewhere already (a pipe, a file).
void attach_console() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (out != nullptr && out != INVALID_HANDLE_VALUE) return;
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
}

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    if (!args.empty() && args[0].rfind("--", 0) == 0) attach_console();
    // The link commands work on files named from where they were started; everything else
    // edits the game's levels, found like the game's (a file named on the command line was
    // made absolute first, so it stays where it is).
    if (args.empty() || args[0].rfind("--", 0) != 0) {
        args = editor_absolute_arguments(args);
        enter_game_folder(L"graboglumps-editor.exe");
    }
    program_end(editor_main(args));
}
