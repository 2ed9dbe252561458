// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Where the game's files are on Windows: found by the files themselves, through wide calls.
#include "platform/win32/game_folder.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// What makes a folder the game's own: the first level and the sprites beside it. A folder
// that merely has a Data folder (the player's documents, another game) is not.
const wchar_t* const GAME_FILES[] = {L"Data\\l01.dat", L"Sprites\\ZK.bmp", L"Sprites\\Man01.bmp"};

// `folder` empty: the working folder.
bool holds_game_files(const std::wstring& folder) {
    for (const wchar_t* file : GAME_FILES) {
        const std::wstring path = folder.empty() ? file : folder + L"\\" + file;
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return false;
    }
    return true;
}

// The folder the program lies in, whatever its letters and length; "" when Windows does not
// say.
std::wstring program_folder() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, &path[0], DWORD(path.size()));
        if (n == 0) return std::wstring();
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        if (path.size() >= 32768) return std::wstring();
        path.resize(path.size() * 2);  // cut short: a longer path
    }
    const size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::string utf8(const std::wstring& text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string out(size_t(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), int(text.size()), &out[0], n, nullptr,
                            nullptr);
    return out;
}

// Started alone (without its folders, or straight from inside the zip) the game would show
// black levels and never say why: it says so once, then plays on with what it has.
void say_files_missing(const std::wstring& folder, const wchar_t* program) {
    std::fprintf(stderr, "graboglumps: the game's files (Data\\l01.dat, Sprites\\) are not in %s\n",
                 utf8(folder).c_str());
    std::fflush(stderr);
    const std::wstring text =
        L"Die Dateien des Spiels (Data\\l01.dat, Sprites\\...) fehlen im Ordner\n\n" + folder +
        L"\n\nBitte die ZIP-Datei ganz entpacken und " + std::wstring(program) +
        L" im entpackten Ordner starten.";
    MessageBoxW(nullptr, text.c_str(), L"GRABOGLUMPS", MB_OK | MB_ICONWARNING | MB_SETFOREGROUND);
}

}  // namespace

void enter_game_folder(const wchar_t* program) {
    if (holds_game_files(std::wstring())) return;
    const std::wstring folder = program_folder();
    if (folder.empty() || !holds_game_files(folder) || !SetCurrentDirectoryW(folder.c_str()))
        say_files_missing(folder, program);
}
