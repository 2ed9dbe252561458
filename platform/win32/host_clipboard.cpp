// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The clipboard on Windows: CF_UNICODETEXT, owned by the program's active window.
#include <windows.h>

#include <cstdio>

#include "platform/host.h"

bool host_clipboard_put(const std::string& utf8) {
    // With length -1 the count includes the closing null, so "ab" gives n = 3 and the buffer below
    // also holds the null.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    if (n <= 0) return false;
    // The clipboard takes moveable memory; once SetClipboardData succeeds the system owns it, so
    // it is freed only when writing fails.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size_t(n) * sizeof(wchar_t));
    if (!memory) return false;
    wchar_t* wide = static_cast<wchar_t*>(GlobalLock(memory));
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide, n);
    GlobalUnlock(memory);
    // SetClipboardData needs an owner window; the editor's is active while it is used.
    bool ok = false;
    if (OpenClipboard(GetActiveWindow())) {
        ok = EmptyClipboard() && SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
        CloseClipboard();
    }
    if (!ok) {
        GlobalFree(memory);
        std::fprintf(stderr, "graboglumps: the clipboard cannot be written (error %lu)\n",
                     GetLastError());
    }
    return ok;
}

std::string host_clipboard_text() {
    std::string out;
    // Empty text when the clipboard holds no Unicode text or cannot be opened.
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(GetActiveWindow()))
        return out;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const wchar_t* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            const int n = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
            // n counts the closing null, so n == 1 means empty text and leaves out empty.
            if (n > 1) {
                out.resize(size_t(n));
                WideCharToMultiByte(CP_UTF8, 0, wide, -1, &out[0], n, nullptr, nullptr);
                // Drops the null that the conversion wrote, e.g. n = 3 leaves two bytes.
                out.resize(size_t(n - 1));
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return out;
}
