// Key tables and typed-text conversion of the SDL host. No SDL calls here: only its
// scancode numbers.
#include <algorithm>

#include "platform/sdl/host_sdl.h"

namespace {

struct KeyCode {
    SDL_Scancode scancode;
    int code;
};

// Physical key -> PC set-1 make code. The gray cursor block, Enter, Ctrl and Alt on the
// right give the same codes as their keypad or left twins, so that the game's checks for
// cursor keys also see the keypad, and both Shifts give 42.
constexpr KeyCode SET1_CODES[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_2, 3},
    {SDL_SCANCODE_3, 4},
    {SDL_SCANCODE_4, 5},
    {SDL_SCANCODE_5, 6},
    {SDL_SCANCODE_6, 7},
    {SDL_SCANCODE_7, 8},
    {SDL_SCANCODE_8, 9},
    {SDL_SCANCODE_9, 10},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_MINUS, 12},
    {SDL_SCANCODE_EQUALS, 13},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_TAB, 15},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_W, 17},
    {SDL_SCANCODE_E, 18},
    {SDL_SCANCODE_R, 19},
    {SDL_SCANCODE_T, 20},
    {SDL_SCANCODE_Y, 21},
    {SDL_SCANCODE_U, 22},
    {SDL_SCANCODE_I, 23},
    {SDL_SCANCODE_O, 24},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LEFTBRACKET, 26},
    {SDL_SCANCODE_RIGHTBRACKET, 27},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_KP_ENTER, 28},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_RCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_S, 31},
    {SDL_SCANCODE_D, 32},
    {SDL_SCANCODE_F, 33},
    {SDL_SCANCODE_G, 34},
    {SDL_SCANCODE_H, 35},
    {SDL_SCANCODE_J, 36},
    {SDL_SCANCODE_K, 37},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_SEMICOLON, 39},
    {SDL_SCANCODE_APOSTROPHE, 40},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_RSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_NONUSHASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_X, 45},
    {SDL_SCANCODE_C, 46},
    {SDL_SCANCODE_V, 47},
    {SDL_SCANCODE_B, 48},
    {SDL_SCANCODE_N, 49},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_COMMA, 51},
    {SDL_SCANCODE_PERIOD, 52},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_KP_DIVIDE, 53},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_RALT, 56},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_HOME, 71},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_UP, 72},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_PAGEUP, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_LEFT, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_RIGHT, 77},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_END, 79},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_DOWN, 80},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_PAGEDOWN, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_INSERT, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_DELETE, 83},
    {SDL_SCANCODE_NONUSBACKSLASH, 86},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
};

// Keys that type no character but enter an extended key (cursor block, F1..F10). The
// extended key's code is the key's set-1 code.
constexpr SDL_Scancode EXTENDED_KEYS[] = {
    SDL_SCANCODE_UP,     SDL_SCANCODE_DOWN,     SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT,
    SDL_SCANCODE_INSERT, SDL_SCANCODE_DELETE,   SDL_SCANCODE_HOME, SDL_SCANCODE_END,
    SDL_SCANCODE_PAGEUP, SDL_SCANCODE_PAGEDOWN, SDL_SCANCODE_F1,   SDL_SCANCODE_F2,
    SDL_SCANCODE_F3,     SDL_SCANCODE_F4,       SDL_SCANCODE_F5,   SDL_SCANCODE_F6,
    SDL_SCANCODE_F7,     SDL_SCANCODE_F8,       SDL_SCANCODE_F9,   SDL_SCANCODE_F10,
};

// The keypad without NumLock: the cursor block's extended keys (they share its set-1 codes).
constexpr SDL_Scancode KEYPAD_EXTENDED_KEYS[] = {
    SDL_SCANCODE_KP_8, SDL_SCANCODE_KP_2,      SDL_SCANCODE_KP_4, SDL_SCANCODE_KP_6,
    SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_PERIOD, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_1,
    SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_3,
};

template <size_t N>
bool listed(const SDL_Scancode (&keys)[N], SDL_Scancode scancode) {
    return std::find(std::begin(keys), std::end(keys), scancode) != std::end(keys);
}

template <size_t N>
int look_up(const KeyCode (&table)[N], SDL_Scancode scancode) {
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [scancode](const KeyCode& k) { return k.scancode == scancode; });
    return it == std::end(table) ? 0 : it->code;
}

// Unicode code points of CP437 characters 128..255.
constexpr uint16_t CP437_HIGH[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 128
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 136
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 144
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 152
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // 160
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // 168
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // 176
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // 184
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // 192
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // 200
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // 208
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // 216
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // 224
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // 232
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // 240
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // 248
};

int cp437_of(uint32_t code_point) {
    if (code_point >= 32 && code_point < 127) return int(code_point);
    if (code_point == 0x03B2) return 225;  // Greek beta shares the sharp s
    for (int i = 0; i < 128; ++i)
        if (CP437_HIGH[i] == code_point) return 128 + i;
    return -1;
}

}  // namespace

int set1_code(SDL_Scancode scancode) {
    return look_up(SET1_CODES, scancode);
}

int extended_code(SDL_Scancode scancode, bool num_lock) {
    const bool extended =
        listed(EXTENDED_KEYS, scancode) || (!num_lock && listed(KEYPAD_EXTENDED_KEYS, scancode));
    return extended ? set1_code(scancode) : 0;
}

int control_char(SDL_Scancode scancode) {
    switch (scancode) {
        case SDL_SCANCODE_BACKSPACE:
            return 8;
        case SDL_SCANCODE_TAB:
            return 9;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return 13;
        case SDL_SCANCODE_ESCAPE:
            return 27;
        default:
            return -1;
    }
}

std::string utf8_to_cp437(const std::string& utf8) {
    std::string out;
    size_t i = 0;
    const size_t n = utf8.size();
    while (i < n) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        int length;
        uint32_t cp;
        if (lead < 0x80) {
            length = 1;
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07u;
        } else {
            ++i;  // stray continuation byte or invalid lead
            continue;
        }
        int got = 1;
        while (got < length && i + size_t(got) < n &&
               (static_cast<unsigned char>(utf8[i + size_t(got)]) & 0xC0u) == 0x80u) {
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + size_t(got)]) & 0x3Fu);
            ++got;
        }
        i += size_t(got);
        if (got < length) continue;  // cut-off sequence
        // Overlong forms and surrogates are malformed; they never reach the queue.
        if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            continue;
        const int c = cp437_of(cp);
        if (c >= 0) out.push_back(char(c));
    }
    return out;
}

PageRect place_page(int out_w, int out_h, int page_w, int page_h) {
    if (out_w <= 0 || out_h <= 0 || page_w <= 0 || page_h <= 0) return {0, 0, page_w, page_h, 1.0};
    // A whole multiple keeps every page pixel the same size; take it unless it would leave
    // much of the screen unused (800 x 600 on 1920 x 1080 is better stretched to 1.8x).
    const double fit = std::min(double(out_w) / page_w, double(out_h) / page_h);
    const int whole = std::min(out_w / page_w, out_h / page_h);
    const double scale = (whole >= 1 && whole >= 0.8 * fit) ? double(whole) : fit;
    const int w = std::max(1, int(page_w * scale));
    const int h = std::max(1, int(page_h * scale));
    return {(out_w - w) / 2, (out_h - h) / 2, w, h, scale};
}
