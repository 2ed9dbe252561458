// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "world/level_link.h"

#include <array>
#include <cstdint>
#include <vector>

#include "world/world_state.h"

namespace {

// The version mark is the fragment's first character, outside the coded bytes. It is also the
// first byte fed into crc32, so bytes read under another mark fail the check.
constexpr char VERSION_MARK = '1';
// Character i stands for the 6-bit value i; alphabet_value is its inverse.
constexpr char ALPHABET[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Bits of the plain values: 550 needs 10, 21 monsters 5, 40 title characters 6.
constexpr int SIZE_BITS = 10, MONSTER_COUNT_BITS = 5, TITLE_LENGTH_BITS = 6;

// The palette's codes in symbol order; symbol 15 is the escape.
constexpr int32_t SYMBOL_CODES[] = {TILE_EMPTY,   TILE_SAND,       TILE_WALL1,    TILE_WALL2,
                                    TILE_STONE,   TILE_STONE2,     TILE_STONE3,   TILE_STONE4,
                                    TILE_STONE5,  TILE_STONE6,     TILE_DYNAMITE, TILE_APPLE,
                                    TILE_BANANAS, TILE_EXTRA_LIFE, TILE_SAND_FACE};
// Fifteen palette codes plus the escape make 16 symbols, each coded as 4 bits down a binary tree.
constexpr int ESCAPE = 15;
constexpr int SYMBOL_BITS = 4;
// The neighbour context: a symbol, or 16 beyond the level's edge.
constexpr int CONTEXTS = 17, EDGE = 16;

// Any code outside the palette, negative ones included, becomes the escape and is then sent whole.
int symbol_of(int32_t code) {
    for (int s = 0; s < ESCAPE; ++s)
        if (SYMBOL_CODES[s] == code) return s;
    return ESCAPE;
}

// Probabilities of a 0 bit in 1/4096, moved a sixteenth towards each bit seen: quick enough
// to learn a small level's few thousand cells.
constexpr int PROB_BITS = 12, MOVE_BITS = 4;
// When range drops below TOP (2^24), the coders shift a byte, which keeps at least 24 bits of
// range for each coded bit.
constexpr uint32_t PROB_ONE = 1u << PROB_BITS, TOP = 1u << 24;

// One probability per node of the 4-bit symbol tree (1..15) in each context pair.
struct Model {
    // There are 17 x 17 contexts with 16 slots each (slot 0 unused), and every probability starts
    // at one half, 2048.
    std::vector<uint16_t> prob = std::vector<uint16_t>(CONTEXTS * CONTEXTS * 16, PROB_ONE / 2);
    // For left = EDGE and up = 3, the tree starts at (16 * 17 + 3) * 16 = 4400.
    uint16_t* tree(int left, int up) { return &prob[size_t(left * CONTEXTS + up) * 16]; }
};

// p is the chance of a 0. From 2048, a 0 gives 2048 + 128 = 2176 and a 1 gives 2048 - 128 = 1920.
// The shifts stop moving p near either end, so p stays strictly between 0 and 4096 and neither
// outcome's share of the range becomes empty.
void adapt(uint16_t& p, int bit) {
    if (bit)
        p = uint16_t(p - (p >> MOVE_BITS));
    else
        p = uint16_t(p + ((PROB_ONE - p) >> MOVE_BITS));
}

// The range coder of LZMA: a 64-bit low end that carries into the bytes already written.
struct Encoder {
    // cache is the last byte not yet written, since a carry may still raise it. cache_size counts
    // it plus the 0xFF bytes waiting behind it. Starting at 1 with cache 0 yields the leading zero
    // byte that finish() removes.
    std::string out;
    uint64_t low = 0;
    uint32_t range = 0xFFFFFFFFu;
    uint8_t cache = 0;
    uint64_t cache_size = 1;

    void shift_low() {
        // Once low's top byte is below 0xFF, a later carry stops inside it and cannot reach the
        // cache. A carry that has already happened settles things too. In either case the cache
        // plus the carry goes out, followed by the waiting bytes, which are 0xFF and become 0x00
        // on a carry. Otherwise the 0xFF top byte joins the waiting count.
        if (uint32_t(low) < 0xFF000000u || (low >> 32) != 0) {
            const uint8_t carry = uint8_t(low >> 32);
            uint8_t byte = cache;
            do {
                out.push_back(char(uint8_t(byte + carry)));
                byte = 0xFF;
            } while (--cache_size != 0);
            cache = uint8_t(low >> 24);
        }
        ++cache_size;
        // Keeps the low 24 bits moved up a byte; the top byte now lives in cache and the carry bit
        // has been used.
        low = (low & 0x00FFFFFFu) << 8;
    }
    void bit(uint16_t& p, int b) {
        // The 0 branch gets the lower p/4096 share of the range; the 1 branch adds bound to low
        // and keeps the rest.
        const uint32_t bound = (range >> PROB_BITS) * p;
        if (b) {
            low += bound;
            range -= bound;
        } else {
            range = bound;
        }
        adapt(p, b);
        while (range < TOP) {
            range <<= 8;
            shift_low();
        }
    }
    // These are bits of equal chance, most significant first. Each one halves range and takes the
    // upper half for a 1, so a 10-bit size costs exactly 10 bits.
    void plain(uint32_t value, int bits) {
        while (bits-- > 0) {
            range >>= 1;
            if ((value >> bits) & 1) low += range;
            while (range < TOP) {
                range <<= 8;
                shift_low();
            }
        }
    }
    // The first byte is always 0 (nothing carries into it): it is left out, and the decoder
    // starts from the second.
    void finish() {
        // Five shifts push out low's four bytes and the cached one.
        for (int i = 0; i < 5; ++i) shift_low();
        out.erase(0, 1);
    }
};

// Reads bytes past the end as 0: a coded part that the check value vouches for never runs
// out, and anything else still ends after the level's cells.
struct Decoder {
    const std::string& in;
    size_t pos;
    const size_t end;
    uint32_t range = 0xFFFFFFFFu, code = 0;

    Decoder(const std::string& bytes, size_t begin, size_t stop)
        : in(bytes), pos(begin), end(stop) {
        for (int i = 0; i < 4; ++i) code = (code << 8) | next();
    }
    uint32_t next() { return pos < end ? uint8_t(in[pos++]) : 0u; }
    int bit(uint16_t& p) {
        const uint32_t bound = (range >> PROB_BITS) * p;
        int b;
        // Mirrors Encoder::bit: a code below bound lies in the 0 branch, otherwise both code and
        // range move past it.
        if (code < bound) {
            range = bound;
            b = 0;
        } else {
            code -= bound;
            range -= bound;
            b = 1;
        }
        adapt(p, b);
        while (range < TOP) {
            range <<= 8;
            code = (code << 8) | next();
        }
        return b;
    }
    uint32_t plain(int bits) {
        uint32_t value = 0;
        while (bits-- > 0) {
            range >>= 1;
            // Mirrors Encoder::plain: a code in the upper half of the halved range means a 1.
            const uint32_t b = code >= range ? 1u : 0u;
            if (b) code -= range;
            value = (value << 1) | b;
            while (range < TOP) {
                range <<= 8;
                code = (code << 8) | next();
            }
        }
        return value;
    }
};

// Reflected CRC-32 with the usual table and final inversion, run over the version mark first and
// then the first `length` bytes. The table is built once, on the first call.
uint32_t crc32(const std::string& bytes, size_t length) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    c = table[(c ^ uint8_t(VERSION_MARK)) & 0xFF] ^ (c >> 8);
    for (size_t i = 0; i < length; ++i) c = table[(c ^ uint8_t(bytes[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

int alphabet_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Rejects control characters and DEL; bytes 128 and up pass.
bool title_char_ok(uint8_t c) {
    return c >= 32 && c != 127;
}

// 0 passes as well as 1..GRID_MAX, the same range level_data_to_world cuts to.
bool position_ok(int64_t v) {
    return v >= 0 && v <= GRID_MAX;
}

// Visits the cells column by column with the probability tree of their neighbours' context
// (left, above); `code(tree)` codes one cell and returns its symbol.
template <typename CodeCell>
void each_cell(int32_t width, int32_t height, CodeCell code) {
    // A fresh model on each call means encoder and decoder start from the same probabilities and
    // learn in step.
    Model model;
    // previous holds the symbols of the column to the left, EDGE before the first column. After
    // each swap, every stale value in column is overwritten before it is read.
    std::vector<uint8_t> previous(size_t(height), EDGE), column(size_t(height), EDGE);
    for (int32_t x = 1; x <= width; ++x) {
        uint8_t up = EDGE;
        for (size_t y = 0; y < size_t(height); ++y) {
            // An escaped cell enters the context as symbol 15, whatever its code.
            up = column[y] = uint8_t(code(model.tree(previous[y], up)));
        }
        previous.swap(column);
    }
}

// Expects cells.size() == width * height, which level_fits_link checks before any coding.
void code_cells(const LevelData& level, Encoder& enc) {
    size_t i = 0;
    each_cell(level.level_width, level.level_height, [&](uint16_t* tree) {
        const int32_t code = level.cells[i++];
        const int s = symbol_of(code);
        int node = 1;
        // Symbol 11 (1011) walks nodes 1, 3, 6 and 13, with each bit choosing child node * 2 +
        // bit.
        for (int b = SYMBOL_BITS - 1; b >= 0; --b) {
            const int bit = (s >> b) & 1;
            enc.bit(tree[node], bit);
            node = node * 2 + bit;
        }
        // The whole 32-bit code follows raw; the int32_t cast on decoding restores negative codes.
        if (s == ESCAPE) enc.plain(uint32_t(code), 32);
        return s;
    });
}

void decode_cells(LevelData& level, Decoder& dec) {
    level.cells.clear();
    level.cells.reserve(size_t(level.level_width) * size_t(level.level_height));
    each_cell(level.level_width, level.level_height, [&](uint16_t* tree) {
        int node = 1;
        for (int b = 0; b < SYMBOL_BITS; ++b) node = node * 2 + dec.bit(tree[node]);
        // Four bits from node 1 end at a node from 16 to 31: symbol 11 ends at 27, and 27 - 16 =
        // 11.
        const int s = node - 16;
        level.cells.push_back(s == ESCAPE ? int32_t(dec.plain(32)) : SYMBOL_CODES[s]);
        return s;
    });
}

// Base64url without padding: 6 bits per character, and a last partial group is filled with zero
// bits, so 4 bytes give 6 characters. Only the low bits of acc are read, so its high bits shifting
// out changes nothing.
std::string base64url(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() * 4 / 3 + 4);
    uint32_t acc = 0;
    int bits = 0;
    for (char c : bytes) {
        acc = (acc << 8) | uint8_t(c);
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(ALPHABET[(acc >> bits) & 63]);
        }
    }
    if (bits > 0) out.push_back(ALPHABET[(acc << (6 - bits)) & 63]);
    return out;
}

LinkRead refusal(LinkError error, size_t position = 0) {
    LinkRead r;
    r.error = error;
    r.position = position;
    return r;
}

}  // namespace

// Checks everything the fixed bit fields and the reader need: sizes 1..GRID_MAX, cells exactly
// width * height, monster lists of equal length and at most MONSTER_MAX, positions 0..GRID_MAX,
// and a title of at most LINK_TITLE_MAX characters, none below 32 or DEL.
bool level_fits_link(const LevelData& level, const std::string& title) {
    const int64_t w = level.level_width, h = level.level_height;
    if (w < 1 || w > GRID_MAX || h < 1 || h > GRID_MAX) return false;
    if (level.cells.size() != size_t(w * h)) return false;
    if (!position_ok(level.player_x) || !position_ok(level.player_y)) return false;
    if (level.monster_x.size() != level.monster_y.size()) return false;
    if (level.monster_x.size() > size_t(MONSTER_MAX)) return false;
    for (size_t k = 0; k < level.monster_x.size(); ++k)
        if (!position_ok(level.monster_x[k]) || !position_ok(level.monster_y[k])) return false;
    if (title.size() > LINK_TITLE_MAX) return false;
    for (char c : title)
        if (!title_char_ok(uint8_t(c))) return false;
    return true;
}

std::string level_link_fragment(const LevelData& level, const std::string& title) {
    // An empty string means the level cannot go into a link.
    if (!level_fits_link(level, title)) return "";
    Encoder enc;
    // The fields go in the order level_from_link reads them: sizes, player, monsters, title, then
    // the cells.
    enc.plain(uint32_t(level.level_width), SIZE_BITS);
    enc.plain(uint32_t(level.level_height), SIZE_BITS);
    enc.plain(uint32_t(level.player_x), SIZE_BITS);
    enc.plain(uint32_t(level.player_y), SIZE_BITS);
    enc.plain(uint32_t(level.monster_count()), MONSTER_COUNT_BITS);
    for (int32_t k = 0; k < level.monster_count(); ++k) {
        enc.plain(uint32_t(level.monster_x[size_t(k)]), SIZE_BITS);
        enc.plain(uint32_t(level.monster_y[size_t(k)]), SIZE_BITS);
    }
    enc.plain(uint32_t(title.size()), TITLE_LENGTH_BITS);
    for (char c : title) enc.plain(uint8_t(c), 8);
    code_cells(level, enc);
    enc.finish();

    return link_fragment_of_coded(enc.out);
}

std::string link_fragment_of_coded(const std::string& coded) {
    std::string payload;
    // The coded length is written 7 bits per byte, lowest first, with the high bit on all but the
    // last byte. For example, 300 bytes (0x12C) give 0xAC, 0x02.
    for (size_t n = coded.size();; n >>= 7) {
        payload.push_back(char(n >= 0x80 ? 0x80 | (n & 0x7F) : n));
        if (n < 0x80) break;
    }
    payload += coded;
    // The check covers the length bytes and the coded part, plus the version mark inside crc32. It
    // is appended lowest byte first.
    const uint32_t check = crc32(payload, payload.size());
    for (int i = 0; i < 4; ++i) payload.push_back(char(uint8_t(check >> (8 * i))));
    return VERSION_MARK + base64url(payload);
}

std::string level_link(const std::string& address, const LevelData& level,
                       const std::string& title) {
    const std::string fragment = level_link_fragment(level, title);
    if (fragment.empty()) return "";
    std::string base = address;
    // One trailing '/' is dropped so the address and the page join with a single one.
    if (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/" + LINK_PAGE + "#" + fragment;
}

LinkRead level_from_link(const std::string& text) {
    // Text over twice LINK_TEXT_MAX is refused before any scanning; the link's own characters are
    // counted against LINK_TEXT_MAX below.
    if (text.size() > LINK_TEXT_MAX * 2) return refusal(LinkError::too_long);
    // The fragment: after the first '#', or the whole text. Without a '#', a '/' says it is
    // an address without a level.
    const size_t hash = text.find('#');
    size_t start = hash == std::string::npos ? 0 : hash + 1;
    if (hash == std::string::npos && text.find('/') != std::string::npos)
        return refusal(LinkError::no_level);

    // The version mark, then the alphabet's values; blanks left out.
    while (start < text.size() && is_blank(text[start])) ++start;
    if (start >= text.size()) return refusal(LinkError::no_level);
    // Another mark after a '#' is a later version's; text without a '#' must be a fragment.
    if (text[start] != VERSION_MARK) {
        if (hash == std::string::npos) return refusal(LinkError::no_level);
        return alphabet_value(text[start]) >= 0 ? refusal(LinkError::unknown_version)
                                                : refusal(LinkError::bad_character, start);
    }
    // The alphabet's values up to the end that the length of the coded part gives (it comes
    // first); what follows may be anything but more of the alphabet: a blank, a full stop,
    // the rest of a message.
    std::string bytes;
    uint32_t acc = 0;
    int bits = 0;
    size_t chars = 0, header = 0, length = 0;
    size_t needed = 0;  // characters of the whole link, once its length is read
    for (size_t i = start + 1; i < text.size(); ++i) {
        if (is_blank(text[i])) continue;
        const int v = alphabet_value(text[i]);
        // Once all the link's characters are read, another alphabet character means the length or
        // the text was altered; anything else ends the scan.
        if (needed > 0 && chars == needed) {
            if (v >= 0) return refusal(LinkError::damaged);
            break;
        }
        if (v < 0) return refusal(LinkError::bad_character, i);
        if (++chars > LINK_TEXT_MAX) return refusal(LinkError::too_long);
        // Each character adds six bits, and every time 8 have gathered, a byte is taken from the
        // top of those still unread.
        acc = (acc << 6) | uint32_t(v);
        bits += 6;
        if (bits < 8) continue;
        bits -= 8;
        bytes.push_back(char(uint8_t(acc >> bits)));
        // The length: 7 bits a byte, the last without the high bit, at most 4 bytes.
        if (needed == 0) {
            const uint8_t b = uint8_t(bytes.back());
            length |= size_t(b & 0x7F) << (7 * header);
            ++header;
            if (!(b & 0x80))
                needed = ((header + length + 4) * 4 + 2) / 3;
            else if (header == 4)
                return refusal(LinkError::damaged);
        }
    }
    // This means either the length never finished or the text ended early.
    if (needed == 0 || chars < needed) return refusal(LinkError::cut);
    // The bits left over after the last byte are zero; the check value covers the rest.
    if ((acc & ((1u << bits) - 1)) != 0) return refusal(LinkError::damaged);
    // That many characters decode to exactly header + length + 4 bytes, so body is header +
    // length.
    const size_t body = bytes.size() - 4;
    uint32_t stored = 0;
    for (int i = 0; i < 4; ++i) stored |= uint32_t(uint8_t(bytes[body + size_t(i)])) << (8 * i);
    if (stored != crc32(bytes, body)) return refusal(LinkError::damaged);

    // The coded part lies between the length bytes and the check value.
    Decoder dec(bytes, header, body);
    LinkRead r;
    LevelData& level = r.level;
    level.level_width = int32_t(dec.plain(SIZE_BITS));
    level.level_height = int32_t(dec.plain(SIZE_BITS));
    level.player_x = int32_t(dec.plain(SIZE_BITS));
    level.player_y = int32_t(dec.plain(SIZE_BITS));
    const uint32_t monsters = dec.plain(MONSTER_COUNT_BITS);
    // The sizes and the monster count are checked here because the monster loop and decode_cells
    // rely on them.
    if (level.level_width < 1 || level.level_width > GRID_MAX || level.level_height < 1 ||
        level.level_height > GRID_MAX || !position_ok(level.player_x) ||
        !position_ok(level.player_y) || monsters > uint32_t(MONSTER_MAX))
        return refusal(LinkError::bad_contents);
    for (uint32_t k = 0; k < monsters; ++k) {
        const int32_t mx = int32_t(dec.plain(SIZE_BITS)), my = int32_t(dec.plain(SIZE_BITS));
        if (!position_ok(mx) || !position_ok(my)) return refusal(LinkError::bad_contents);
        level.monster_x.push_back(mx);
        level.monster_y.push_back(my);
    }
    const uint32_t title_length = dec.plain(TITLE_LENGTH_BITS);
    if (title_length > LINK_TITLE_MAX) return refusal(LinkError::bad_contents);
    for (uint32_t i = 0; i < title_length; ++i) {
        const uint8_t c = uint8_t(dec.plain(8));
        if (!title_char_ok(c)) return refusal(LinkError::bad_contents);
        r.title.push_back(char(c));
    }
    // Width and height are 1..GRID_MAX here, so cells gets exactly width * height codes. A coded
    // part too short for them reads zeros instead of running off its end.
    decode_cells(level, dec);
    return r;
}

const char* link_error_text(LinkError error) {
    switch (error) {
        case LinkError::none:
            return "no error";
        case LinkError::level_unfit:
            return "the level does not fit into a link (size, starts, monsters or title out of "
                   "range)";
        case LinkError::no_level:
            return "there is no level in it (no '#' and level after the address)";
        case LinkError::too_long:
            return "it is longer than any level's link";
        case LinkError::bad_character:
            return "it holds a character that no link has";
        case LinkError::unknown_version:
            return "it was made by a later version of the game";
        case LinkError::cut:
            return "it is cut off: copy the whole link";
        case LinkError::damaged:
            return "it was changed on the way (its check value does not match)";
        case LinkError::bad_contents:
            return "it holds values beyond what the game reads";
    }
    return "unknown error";
}

std::string link_error_german(LinkError error) {
    // Code page 437: \x81 u-umlaut, \x84 a-umlaut, \x94 o-umlaut.
    switch (error) {
        case LinkError::none:
            return "";
        case LinkError::level_unfit:
            return "DIE STUFE PASST NICHT IN EINEN LINK";
        case LinkError::no_level:
            return "IN DIESEM LINK IST KEINE STUFE";
        case LinkError::too_long:
            return "DER LINK IST ZU LANG";
        case LinkError::bad_character:
            return "DAS IST KEIN STUFEN-LINK: FALSCHES ZEICHEN";
        case LinkError::unknown_version:
            return "DER LINK STAMMT AUS EINER NEUEREN VERSION";
        case LinkError::cut:
            return "DER LINK IST ABGESCHNITTEN";
        case LinkError::damaged:
            // A hex escape takes every hex digit that follows it, so each literal is split right
            // after one.
            return "DER LINK WURDE UNTERWEGS VER\x8E"
                   "NDERT";
        case LinkError::bad_contents:
            return "DER LINK ENTH\x8E"
                   "LT UNG\x9A"
                   "LTIGE WERTE";
    }
    return "";
}
