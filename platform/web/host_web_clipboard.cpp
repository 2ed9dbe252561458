// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The clipboard in the browser. Writing goes through navigator.clipboard (a secure page:
// https or localhost); a page reads the clipboard only in a paste event, so the text of the
// last paste into the page (Ctrl+V) is kept for host_clipboard_text, which takes it.
#include <emscripten.h>

#include "platform/host.h"

namespace {

// clang-format off
EM_JS(void, web_clipboard_listen, (), {
    Module.pastedText = "";
    document.addEventListener('paste', function(e) {
        Module.pastedText = (e.clipboardData && e.clipboardData.getData('text')) || "";
        if (Module.pasteArrived) Module.pasteArrived();
    });
});

EM_JS(int, web_clipboard_put, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
        console.log("graboglumps: the browser offers no clipboard to this page");
        return 0;
    }
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) {
        console.log("graboglumps: the clipboard refused the text: " + e);
    });
    return 1;
});

// The program may see Ctrl+V before the browser has sent the paste event that the key
// brings (the key wakes the program up at once): it waits for it a moment.
EM_ASYNC_JS(int, web_clipboard_pasted_size, (), {
    if (!Module.pastedText) {
        await new Promise(function(resolve) {
            Module.pasteArrived = resolve;
            setTimeout(resolve, 250);
        });
        Module.pasteArrived = null;
    }
    return lengthBytesUTF8(Module.pastedText) + 1;
});
EM_JS(void, web_clipboard_pasted_copy, (char* out, int size), {
    stringToUTF8(Module.pastedText, out, size);
    Module.pastedText = "";
});
// clang-format on

// Listening from the start, so that the first Ctrl+V already counts.
[[maybe_unused]] const bool listening = (web_clipboard_listen(), true);

}  // namespace

bool host_clipboard_put(const std::string& utf8) {
    return web_clipboard_put(utf8.c_str()) != 0;
}

std::string host_clipboard_text() {
    std::string out(size_t(web_clipboard_pasted_size()), '\0');
    web_clipboard_pasted_copy(&out[0], int(out.size()));
    out.resize(out.size() - 1);
    return out;
}
