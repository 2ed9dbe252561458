#include "editor/link.h"

#include <cstdio>
#include <iostream>
#include <iterator>

#include "platform/files.h"
#include "platform/keys.h"
#include "world/level.h"
#include "world/level_data.h"
#include "world/level_link.h"

#ifndef GRABO_WEB_URL
#error "GRABO_WEB_URL: the web folder's address, set by CMakeLists.txt"
#endif

namespace {

constexpr char PROGRAM[] = "graboglumps-editor";

int refuse(const std::string& what) {
    std::fprintf(stderr, "%s: %s\n", PROGRAM, what.c_str());
    return 1;
}

int print_link(const std::string& file, const std::string& title_utf8) {
    std::string bytes;
    if (!read_host_file(file, bytes, 1)) return refuse("cannot read " + file);
    const std::string title = utf8_to_cp437(title_utf8);
    if (title.size() > LINK_TITLE_MAX)
        return refuse("the title has more than " + std::to_string(LINK_TITLE_MAX) + " characters");
    load_level_file(file);
    for (const LevelCut& cut : level_load_cuts)
        std::fprintf(stderr, "%s: %s: the %s %d is read as %d, as the game does\n", PROGRAM,
                     file.c_str(), cut.what.c_str(), cut.value, cut.kept);
    const std::string link = level_link(link_address(), level_data_from_world(), title);
    if (link.empty()) return refuse(file + ": " + link_error_text(LinkError::level_unfit));
    std::printf("%s\n", link.c_str());
    return 0;
}

int write_from_link(std::string link, const std::string& out) {
    if (link == "-")
        link.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
    const LinkRead read = level_from_link(link);
    if (read.error != LinkError::none) {
        std::string why = link_error_text(read.error);
        if (read.error == LinkError::bad_character)
            why += " ('" + std::string(1, link[read.position]) + "' at place " +
                   std::to_string(read.position + 1) + ")";
        return refuse("the link cannot be read: " + why + "; nothing written");
    }
    if (!write_level_file(out, read.level)) return refuse("cannot write " + out);
    if (!read.title.empty()) std::printf("%s\n", cp437_to_utf8(read.title).c_str());
    return 0;
}

}  // namespace

const char* link_address() {
    return GRABO_WEB_URL;
}

bool link_command(const std::vector<std::string>& args, int& exit_code) {
    if (args.empty() || (args[0] != "--link" && args[0] != "--from-link")) return false;
    const bool to_link = args[0] == "--link";
    if (to_link ? args.size() < 2 || args.size() > 3 : args.size() != 3) {
        std::fprintf(stderr,
                     "usage: %s --link FILE [TITLE]    prints the link of a level file\n"
                     "       %s --from-link LINK OUT   writes the level file of a link "
                     "(LINK - reads it from standard input)\n",
                     PROGRAM, PROGRAM);
        exit_code = 2;
        return true;
    }
    exit_code = to_link ? print_link(args[1], args.size() > 2 ? args[2] : "")
                        : write_from_link(args[1], args[2]);
    std::fflush(stdout);
    return true;
}
