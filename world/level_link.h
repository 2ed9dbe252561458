// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// A level as a link: the whole level and a title in the fragment of the web build's address
// ("https://.../editor.html#1..."), so that a level travels as one URL and plays in any
// browser without a server (a fragment is never sent to one). Pure code: the editor on every
// host, its command line, the tests and the fuzzer call it.
//
// The fragment is a version mark ('1'), then in base64url (A-Z a-z 0-9 - _, no padding):
//   the length of the coded part (LEB128), the coded part, a CRC-32 of the mark and both
//   (4 bytes, little-endian).
// The coded part is the output of a binary range coder: width, height, the player's start,
// the monsters and the title as plain bits, then every cell column by column as the level
// file lists them. A cell is one of 16 symbols, the 15 tile codes of the palette and an
// escape followed by the code's 32 bits (a level file may hold any code), coded with
// probabilities learnt from the cells before it that had the same neighbours on the left and
// above. Walls, sand and caves come to a fraction of a bit per cell.
//
// A link is input from anyone: any text reads as a level within what the game reads (sizes
// 1..550, player and monster starts 0..550, at most 21 monsters) or as a refusal, in time
// and memory bounded by the text's length and the level's size. The length and the check
// value make sure that a link cut off anywhere or changed in one character is refused.
#pragma once
#include <cstddef>
#include <string>

#include "world/level_data.h"

// The page the links open, below the web address.
constexpr char LINK_PAGE[] = "editor.html";
// A title has at most 40 characters of code page 437, none of them a control code.
constexpr size_t LINK_TITLE_MAX = 40;
// Longer than the longest link any level can give (a 550 x 550 level of arbitrary codes is
// below 3.3 million characters): longer text is refused unread.
constexpr size_t LINK_TEXT_MAX = 4000000;

enum class LinkError {
    none,
    level_unfit,      // making a link: sizes, starts, counts or title beyond a link's limits
    no_level,         // nothing to read: empty text, or an address without a fragment
    too_long,         // longer than any level's link
    bad_character,    // a character outside the alphabet (LinkRead::position)
    unknown_version,  // made by a later version of the game
    cut,              // shorter than its own length says: cut off on the way
    damaged,          // the check value does not match: changed on the way
    bad_contents,     // the check value matches but a value is beyond the game's limits
};

// Whether a level and its title fit into a link: width and height 1..550, the player's and
// the monsters' starts 0..550 (what the game's loader keeps), at most 21 monsters, as many
// cells as the size says, a title of at most 40 characters 32..126 or 128..255.
bool level_fits_link(const LevelData& level, const std::string& title);

// The fragment (the text after '#') of the level's link; empty when it does not fit.
std::string level_link_fragment(const LevelData& level, const std::string& title);

// The whole link: `address` (the web folder's, e.g. "https://example.org/game"; a final '/'
// is allowed) + "/editor.html#" + the fragment. Empty when the level does not fit.
std::string level_link(const std::string& address, const LevelData& level,
                       const std::string& title);

struct LinkRead {
    LinkError error = LinkError::none;
    size_t position = 0;  // bad_character: its place in the text, counted from 0
    LevelData level;      // when error is none
    std::string title;    // code page 437
};

// Reads a whole link (any address before the '#') or its fragment alone. Blanks and line
// breaks anywhere are left out, as mail programs wrap long lines; the link ends where its
// length says, and what follows (a full stop, the rest of a message) is not read, unless it
// goes on in the link's alphabet.
LinkRead level_from_link(const std::string& text);

// The fragment around a coded part of any bytes (length, check value, alphabet): for the
// tests and the fuzzer, which hand the decoder coded parts that no level gave.
std::string link_fragment_of_coded(const std::string& coded);

// What went wrong, in a line: English for the command line, German in code page 437 for the
// page.
const char* link_error_text(LinkError error);
std::string link_error_german(LinkError error);
