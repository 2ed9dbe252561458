// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The clipboard on SDL (X11's or Wayland's CLIPBOARD selection, Windows', macOS').
#include <SDL.h>

#include <cstdio>

#include "platform/host.h"

bool host_clipboard_put(const std::string& utf8) {
    if (SDL_SetClipboardText(utf8.c_str()) == 0) return true;
    std::fprintf(stderr, "graboglumps: no clipboard: %s\n", SDL_GetError());
    return false;
}

std::string host_clipboard_text() {
    if (!SDL_HasClipboardText()) return "";
    char* text = SDL_GetClipboardText();
    std::string out = text ? text : "";
    SDL_free(text);
    return out;
}
