// The level editor in a web page (editor.html): the files kept in the browser come back
// first, as for the game; "editor.html?N" opens slot N.
#include <emscripten.h>

#include <string>
#include <vector>

#include "editor/editor.h"
#include "platform/sound.h"
#include "platform/web/host_web.h"

// clang-format off
EM_JS(int, web_query_length, (), { return lengthBytesUTF8(location.search.substring(1)); });
EM_JS(void, web_query, (char* out, int size), { stringToUTF8(location.search.substring(1), out, size); });
// clang-format on

int main() {
    std::vector<std::string> args;
    const int n = web_query_length();
    if (n > 0 && n < 16) {
        std::string query(size_t(n) + 1, '\0');
        web_query(&query[0], n + 1);
        query.resize(size_t(n));
        args.push_back(query);
    }
    web_storage_load();
    web_clock_start();
    program_end(editor_main(args));
}
