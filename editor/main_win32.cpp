// The level editor on Windows: found beside the game's files like the game itself, the
// arguments go to the editor.
#include <windows.h>

#include <string>
#include <vector>

#include "editor/editor.h"
#include "platform/files.h"
#include "platform/sound.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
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
