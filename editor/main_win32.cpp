// The level editor on Windows: found beside the game's files like the game itself, the
// arguments go to the editor.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "editor/editor.h"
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
    // Started from its own folder (a double click) the editor finds Data\ in the working
    // folder; started from elsewhere, beside the program (a file named on the command line
    // stays where it is: editor_main makes its path absolute first).
    args = editor_absolute_arguments(args);
    if (GetFileAttributesA("Data") == INVALID_FILE_ATTRIBUTES) {
        char exe[MAX_PATH];
        const DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
        if (n > 0 && n < MAX_PATH) {
            std::string folder(exe, n);
            const size_t slash = folder.find_last_of("\\/");
            if (slash != std::string::npos) set_game_root(folder.substr(0, slash));
        }
    }
    program_end(editor_main(args));
}
