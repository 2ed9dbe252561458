// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The level editor in a web page (editor.html): the files kept in the browser come back
// first, as for the game; "editor.html?N" opens slot N, "editor.html#..." plays a level's
// link.
#include <emscripten.h>

#include <string>
#include <vector>

#include "editor/editor.h"
#include "platform/sound.h"
#include "platform/web/host_web.h"

// clang-format off
EM_JS(int, web_query_length, (), { return lengthBytesUTF8(location.search.substring(1)); });
EM_JS(void, web_query, (char* out, int size), { stringToUTF8(location.search.substring(1), out, size); });
// A level's link: its fragment goes to the editor as the argument; another link opened in
// the same page (only the fragment changes) starts the page again.
EM_JS(int, web_fragment_length, (), {
    window.addEventListener('hashchange', function() { location.reload(); });
    return lengthBytesUTF8(location.hash);
});
EM_JS(void, web_fragment, (char* out, int size), { stringToUTF8(location.hash, out, size); });
// clang-format on

int main() {
    std::vector<std::string> args;
    const int fragment = web_fragment_length();
    if (fragment > 1) {
        std::string link(size_t(fragment) + 1, '\0');
        web_fragment(&link[0], fragment + 1);
        link.resize(size_t(fragment));
        args.push_back(link);
    }
    const int n = args.empty() ? web_query_length() : 0;
    if (n > 0 && n < 16) {
        std::string query(size_t(n) + 1, '\0');
        web_query(&query[0], n + 1);
        query.resize(size_t(n));
        args.push_back(query);
    }
    web_audio_prepare();  // (test play has the game's sounds)
    web_storage_load();
    web_clock_start();
    program_end(editor_main(args));
}
