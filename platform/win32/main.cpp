// The real game on Windows: the Win32 host runs the game's start-up and outer loop.
#include <windows.h>

#include <string>

#include "platform/files.h"
#include "world/startup.h"

int main() {
    // Started from its own folder (a double click) the game finds Data\ in the working
    // folder; started from elsewhere (a shortcut, a command line), beside the program.
    if (GetFileAttributesA("Data") == INVALID_FILE_ATTRIBUTES) {
        char exe[MAX_PATH];
        const DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
        if (n > 0 && n < MAX_PATH) {
            std::string folder(exe, n);
            const size_t slash = folder.find_last_of("\\/");
            if (slash != std::string::npos) set_game_root(folder.substr(0, slash));
        }
    }
    game_main();
    return 0;
}
