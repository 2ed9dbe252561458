// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The keyboard as every host sees it, in one table. A host names a physical key in its own
// platform's terms (an SDL scancode, the set-1 scan code and extended flag that Windows hands
// out, a browser's KeyboardEvent.code) and gets the game's codes from here. Pure.
#pragma once
#include <cstdint>
#include <string>

// A physical key, identified by its USB HID usage (the numbering SDL's scancodes use);
// 0 for a key the game has no code for.
int key_from_hid(int usage);
int key_from_set1(int scan_code, bool extended);  // Windows: lParam bits 16..23 and 24
int key_from_dom_code(const std::string& code);   // browser: KeyboardEvent.code

// The set-1 make code that the key holds down (the gray keys share the keypad's codes, as on
// the PC, and both Shifts give 42), or 0.
int key_game_code(int key);

// Second character of the extended key that a press enters into the key queue, or 0. With
// NumLock off the keypad's digits act as the gray cursor block.
int key_extended_code(int key, bool num_lock);

// Control character that a press enters into the key queue (Backspace 8, Tab 9, Enter 13,
// Esc 27), or -1. Other characters come as typed text.
int key_control_char(int key);

// Whether the key is one of Alt's (Alt+Enter switches between full screen and window).
bool key_is_alt(int key);

// The code page 437 character of a Unicode code point (32..126 as they are), or -1.
int unicode_to_cp437(uint32_t code_point);
// Code page 437 bytes of UTF-8 text; characters CP437 lacks and malformed bytes are dropped.
std::string utf8_to_cp437(const std::string& utf8);
// UTF-8 of code page 437 bytes (below 32 and 127 as the ASCII codes they are).
std::string cp437_to_utf8(const std::string& cp437);
