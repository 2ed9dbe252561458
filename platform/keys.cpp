// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/keys.h"

#include <algorithm>
#include <cstring>

namespace {

// One key: its USB HID usage is the key's value in every public call here, and the other fields
// are what each host's raw codes are matched against.
struct Key {
    int usage;         // USB HID usage
    int scan;          // set-1 make code
    bool extended;     // sent with the E0 prefix
    const char* code;  // KeyboardEvent.code
};

// Every key the game has a code for. Keys sharing a scan code differ by the E0 prefix: the
// gray cursor block and its keypad twins, both Enters, both Ctrls and both Alts.
constexpr Key KEYS[] = {
    {41, 0x01, false, "Escape"},        {30, 0x02, false, "Digit1"},
    {31, 0x03, false, "Digit2"},        {32, 0x04, false, "Digit3"},
    {33, 0x05, false, "Digit4"},        {34, 0x06, false, "Digit5"},
    {35, 0x07, false, "Digit6"},        {36, 0x08, false, "Digit7"},
    {37, 0x09, false, "Digit8"},        {38, 0x0A, false, "Digit9"},
    {39, 0x0B, false, "Digit0"},        {45, 0x0C, false, "Minus"},
    {46, 0x0D, false, "Equal"},         {42, 0x0E, false, "Backspace"},
    {43, 0x0F, false, "Tab"},           {20, 0x10, false, "KeyQ"},
    {26, 0x11, false, "KeyW"},          {8, 0x12, false, "KeyE"},
    {21, 0x13, false, "KeyR"},          {23, 0x14, false, "KeyT"},
    {28, 0x15, false, "KeyY"},          {24, 0x16, false, "KeyU"},
    {12, 0x17, false, "KeyI"},          {18, 0x18, false, "KeyO"},
    {19, 0x19, false, "KeyP"},          {47, 0x1A, false, "BracketLeft"},
    {48, 0x1B, false, "BracketRight"},  {40, 0x1C, false, "Enter"},
    {88, 0x1C, true, "NumpadEnter"},    {224, 0x1D, false, "ControlLeft"},
    {228, 0x1D, true, "ControlRight"},  {4, 0x1E, false, "KeyA"},
    {22, 0x1F, false, "KeyS"},          {7, 0x20, false, "KeyD"},
    {9, 0x21, false, "KeyF"},           {10, 0x22, false, "KeyG"},
    {11, 0x23, false, "KeyH"},          {13, 0x24, false, "KeyJ"},
    {14, 0x25, false, "KeyK"},          {15, 0x26, false, "KeyL"},
    {51, 0x27, false, "Semicolon"},     {52, 0x28, false, "Quote"},
    {53, 0x29, false, "Backquote"},     {225, 0x2A, false, "ShiftLeft"},
    {49, 0x2B, false, "Backslash"},     {50, 0x2B, false, ""},  // ISO #~, a second backslash
    {29, 0x2C, false, "KeyZ"},          {27, 0x2D, false, "KeyX"},
    {6, 0x2E, false, "KeyC"},           {25, 0x2F, false, "KeyV"},
    {5, 0x30, false, "KeyB"},           {17, 0x31, false, "KeyN"},
    {16, 0x32, false, "KeyM"},          {54, 0x33, false, "Comma"},
    {55, 0x34, false, "Period"},        {56, 0x35, false, "Slash"},
    {84, 0x35, true, "NumpadDivide"},   {229, 0x36, false, "ShiftRight"},
    {85, 0x37, false, "NumpadMultiply"}, {226, 0x38, false, "AltLeft"},
    {230, 0x38, true, "AltRight"},      {44, 0x39, false, "Space"},
    {57, 0x3A, false, "CapsLock"},      {58, 0x3B, false, "F1"},
    {59, 0x3C, false, "F2"},            {60, 0x3D, false, "F3"},
    {61, 0x3E, false, "F4"},            {62, 0x3F, false, "F5"},
    {63, 0x40, false, "F6"},            {64, 0x41, false, "F7"},
    {65, 0x42, false, "F8"},            {66, 0x43, false, "F9"},
    {67, 0x44, false, "F10"},           {83, 0x45, false, "NumLock"},
    {71, 0x46, false, "ScrollLock"},    {95, 0x47, false, "Numpad7"},
    {74, 0x47, true, "Home"},           {96, 0x48, false, "Numpad8"},
    {82, 0x48, true, "ArrowUp"},        {97, 0x49, false, "Numpad9"},
    {75, 0x49, true, "PageUp"},         {86, 0x4A, false, "NumpadSubtract"},
    {92, 0x4B, false, "Numpad4"},       {80, 0x4B, true, "ArrowLeft"},
    {93, 0x4C, false, "Numpad5"},       {94, 0x4D, false, "Numpad6"},
    {79, 0x4D, true, "ArrowRight"},     {87, 0x4E, false, "NumpadAdd"},
    {89, 0x4F, false, "Numpad1"},       {77, 0x4F, true, "End"},
    {90, 0x50, false, "Numpad2"},       {81, 0x50, true, "ArrowDown"},
    {91, 0x51, false, "Numpad3"},       {78, 0x51, true, "PageDown"},
    {98, 0x52, false, "Numpad0"},       {73, 0x52, true, "Insert"},
    {99, 0x53, false, "NumpadDecimal"}, {76, 0x53, true, "Delete"},
    {100, 0x56, false, "IntlBackslash"}, {68, 0x57, false, "F11"},
    {69, 0x58, false, "F12"},
};

// key_game_code reports the right Shift as the left one, so the game sees a single Shift code.
constexpr int SCAN_RIGHT_SHIFT = 0x36;
constexpr int SCAN_LEFT_SHIFT = 0x2A;
// Both Alts share this make code and differ only by E0.
constexpr int SCAN_ALT = 0x38;

// Linear search; the first entry with the usage wins, and an unknown usage gives nullptr.
const Key* find_usage(int usage) {
    for (const Key& k : KEYS)
        if (k.usage == usage) return &k;
    return nullptr;
}

// The cursor block's keys from Home to Delete (the keypad's digits and point share them).
bool cursor_block_scan(int scan) {
    // 0x4A, 0x4C and 0x4E are the keypad's minus, 5 and plus, which are not cursor keys; the rest
    // are Home, Up, PageUp, Left, Right, End, Down, PageDown, Insert and Delete with their keypad
    // twins.
    return scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4C && scan != 0x4E;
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

}  // namespace

// The usage itself is the key value; usage 0 is in no entry, so 0 means unknown.
int key_from_hid(int usage) { return find_usage(usage) ? usage : 0; }

// Scan code and E0 flag must both match: (0x48, true) gives 82, the arrow, and (0x48, false) gives
// 96, keypad 8.
int key_from_set1(int scan_code, bool extended) {
    for (const Key& k : KEYS)
        if (k.scan == scan_code && k.extended == extended) return k.usage;
    // Some keyboards send the keypad's Enter, Divide or the right Ctrl and Alt without E0.
    return 0;
}

int key_from_dom_code(const std::string& code) {
    // Checked first so the ISO key's empty code is never matched.
    if (code.empty()) return 0;
    for (const Key& k : KEYS)
        if (code == k.code) return k.usage;
    return 0;
}

int key_game_code(int key) {
    const Key* k = find_usage(key);
    if (!k) return 0;
    // Twin keys collapse here: ArrowUp and Numpad8 both give 0x48, and ShiftRight (229) gives
    // 0x2A.
    return k->scan == SCAN_RIGHT_SHIFT ? SCAN_LEFT_SHIFT : k->scan;
}

// A key gives its scan code as an extended code only for F1..F10, or for the cursor block when it
// carries E0 or Num Lock is off. Numpad8 gives 0x48, the value of EXT_UP, with Num Lock off and 0
// with it on; ArrowUp gives 0x48 either way.
int key_extended_code(int key, bool num_lock) {
    const Key* k = find_usage(key);
    if (!k) return 0;
    // F11 and F12 sit at 0x57 and 0x58, outside this range, so they give 0.
    const bool function_key = k->scan >= 0x3B && k->scan <= 0x44;  // F1..F10
    const bool cursor = cursor_block_scan(k->scan) && (k->extended || !num_lock);
    return function_key || cursor ? k->scan : 0;
}

// Matched by scan code, so both Enters give 13; Backspace gives 8, Tab 9 and Escape 27, any other
// key -1.
int key_control_char(int key) {
    const Key* k = find_usage(key);
    if (!k) return -1;
    switch (k->scan) {
        case 0x0E:
            return 8;
        case 0x0F:
            return 9;
        case 0x1C:
            return 13;
        case 0x01:
            return 27;
        default:
            return -1;
    }
}

// True for both Alts, since they share the scan code; false for an unknown key.
bool key_is_alt(int key) {
    const Key* k = find_usage(key);
    return k && k->scan == SCAN_ALT;
}

// Printable ASCII passes as itself; other code points below 128, controls and 127 included, find
// no table entry and give -1, as does any code point without a CP437 character.
int unicode_to_cp437(uint32_t code_point) {
    if (code_point >= 32 && code_point < 127) return int(code_point);
    if (code_point == 0x03B2) return 225;  // Greek beta shares the sharp s
    // A match at index i gives 128 + i, so 0x00E9 gives 130.
    for (int i = 0; i < 128; ++i)
        if (CP437_HIGH[i] == code_point) return 128 + i;
    return -1;
}

// Decodes UTF-8 one sequence at a time and keeps only what has a CP437 byte: "é", bytes C3 A9,
// builds (0x03 << 6) | 0x29 = 0xE9 and becomes 130, while invalid leads, cut-off or malformed
// sequences and unmapped characters leave nothing.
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
            // Leads 0xC0 and 0xC1 fall to the invalid branch, so two-byte overlong forms never
            // decode.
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
        // got counts the bytes used, lead included; the loop stops at the first byte that is not a
        // continuation, which is then read anew as a lead: E2 41 skips E2 and still yields 'A'.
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
        const int c = unicode_to_cp437(cp);
        if (c >= 0) out.push_back(char(c));
    }
    return out;
}

// Bytes below 128, controls included, pass unchanged; the rest go through the table. Every table
// value is below 0x10000, so at most three bytes are written: 130 gives C3 A9, and 176 (0x2591)
// gives E2 96 91.
std::string cp437_to_utf8(const std::string& cp437) {
    std::string out;
    for (const char ch : cp437) {
        const uint8_t c = uint8_t(ch);
        // Byte 225 becomes U+00DF, so a beta read by utf8_to_cp437 comes back as the sharp s.
        const uint32_t cp = c < 128 ? c : CP437_HIGH[c - 128];
        if (cp < 0x80) {
            out.push_back(char(cp));
        } else if (cp < 0x800) {
            out.push_back(char(0xC0 | (cp >> 6)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(char(0xE0 | (cp >> 12)));
            out.push_back(char(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(char(0x80 | (cp & 0x3F)));
        }
    }
    return out;
}
