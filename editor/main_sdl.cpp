// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The level editor on the SDL host: the arguments go to the editor, which does the rest.
#include <string>
#include <vector>

#include "editor/editor.h"
#include "platform/sound.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    program_end(editor_main(args));
}
