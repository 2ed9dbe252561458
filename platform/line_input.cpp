// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Line input with a prompt on the text layer, and the pause that a key cuts short.
#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/screen.h"
#include "platform/text.h"

namespace {

constexpr size_t FIELD_LIMIT = 4096;
constexpr int64_t SCREEN_CELLS = int64_t(TEXT_ROWS) * TEXT_COLUMNS;
constexpr double KEY_POLL_PERIOD = 0.025;
constexpr int PAUSE_STEP_MS = 50;

// The line being edited. Character k stands in text cell number `base + k`, cells counted
// row by row from 0; `base` drops by a row each time the text layer scrolls the page.
struct LineEdit {
    std::string text;
    size_t cursor = 0;  // insertion point, 0..text.size()
    int64_t base = 0;
    bool mark_shown = false;
    int64_t mark_cell = 0;
};

LineEdit edit;

// The insertion mark inverts the cell; inverting it again restores the character.
void invert_cell(int64_t cell) {
    static const Image inverse = image_create(8, 16, 0x00FFFFFFu);
    if (cell < 0 || cell >= SCREEN_CELLS) return;
    draw_image_xor(int32_t(cell % TEXT_COLUMNS) * 8, int32_t(cell / TEXT_COLUMNS) * 16, inverse);
}

void hide_mark() {
    if (edit.mark_shown) invert_cell(edit.mark_cell);
    edit.mark_shown = false;
}

void show_mark() {
    hide_mark();
    edit.mark_cell = edit.base + int64_t(edit.cursor);
    edit.mark_shown = true;
    invert_cell(edit.mark_cell);
}

// Prints the text from character `from` on, padded with blanks to `cells` cells (to wipe out
// what a deletion left behind). Text running past the last row scrolls the page.
void draw_from(size_t from, size_t cells) {
    int64_t first = edit.base + int64_t(from);
    if (first < 0) {  // scrolled off the top: nothing left to draw there
        const size_t skip = size_t(-first);
        if (skip >= cells) return;
        from += skip;
        cells -= skip;
        first = 0;
    }
    if (first >= SCREEN_CELLS) return;  // the end of the text is always kept on the screen
    std::string shown = from < edit.text.size() ? edit.text.substr(from, cells) : std::string();
    shown.resize(cells, ' ');
    text_locate(int(first / TEXT_COLUMNS) + 1, int(first % TEXT_COLUMNS) + 1);
    text_print(shown, false);
    const int64_t last = first + int64_t(cells) - 1;
    if (last >= SCREEN_CELLS) edit.base -= TEXT_COLUMNS * (last / TEXT_COLUMNS - (TEXT_ROWS - 1));
}

// Redraws after a change at `from`, covering `old_size` characters and the cell behind the
// end, where the mark stands when the insertion point is at the end.
void redraw(size_t from, size_t old_size) {
    screen_lock();
    hide_mark();
    const size_t end = std::max(old_size, edit.text.size()) + 1;
    if (end > from) draw_from(from, end - from);
    show_mark();
    screen_unlock();
}

void move_mark() {
    screen_lock();
    show_mark();
    screen_unlock();
}

void insert(const std::string& chars) {
    const size_t old_size = edit.text.size();
    edit.text.insert(edit.cursor, chars);
    const size_t from = edit.cursor;
    edit.cursor += chars.size();
    redraw(from, old_size);
}

void erase(size_t at, size_t count) {
    const size_t old_size = edit.text.size();
    edit.text.erase(at, count);
    edit.cursor = at;
    redraw(at, old_size);
}

// Waits for the next key in the queue.
std::string next_key() {
    for (;;) {
        const std::string key = key_read();
        if (!key.empty()) return key;
        host_sleep(KEY_POLL_PERIOD);
    }
}

}  // namespace

std::string first_field(const std::string& line) {
    size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t end;
    if (i < line.size() && line[i] == '"') {
        ++i;
        end = line.find('"', i);
    } else {
        end = line.find(',', i);
    }
    if (end == std::string::npos) end = line.size();
    return line.substr(i, std::min(end - i, FIELD_LIMIT));
}

std::string read_line(const std::string& prompt) {
    text_print(prompt, false);
    text_print("? ", false);
    edit = LineEdit();
    edit.base = int64_t(text_row - 1) * TEXT_COLUMNS + (text_column - 1);
    redraw(0, 0);
    host_text_input(true);

    for (bool done = false; !done;) {
        const std::string key = next_key();
        const int code = uint8_t(key[0]);
        if (key.size() == 1) {
            if (code >= 32) {
                insert(key);
            } else if (code == 8) {
                if (edit.cursor > 0) erase(edit.cursor - 1, 1);
            } else if (code == 27) {
                erase(0, edit.text.size());
            } else if (code == 9) {
                insert(std::string(8 - edit.cursor % 8, ' '));
            } else if (code == 13 || code == 10) {
                done = true;
            }
            continue;
        }
        const size_t size = edit.text.size();
        switch (uint8_t(key[1])) {
            case EXT_DELETE:
                if (edit.cursor < size)
                    erase(edit.cursor, 1);
                else
                    host_alert();
                break;
            case EXT_LEFT:
                if (edit.cursor > 0) --edit.cursor;
                move_mark();
                break;
            case EXT_RIGHT:
                if (edit.cursor < size) ++edit.cursor;
                move_mark();
                break;
            case EXT_HOME:
                edit.cursor = 0;
                move_mark();
                break;
            case EXT_END:
                edit.cursor = size;
                move_mark();
                break;
            case EXT_UP:
                if (edit.cursor >= size_t(TEXT_COLUMNS)) edit.cursor -= TEXT_COLUMNS;
                move_mark();
                break;
            case EXT_DOWN:
                if (edit.cursor + TEXT_COLUMNS <= size) edit.cursor += TEXT_COLUMNS;
                move_mark();
                break;
            case EXT_CLOSE:
                // The host ends the program on a close request; should it not, the input
                // ends here rather than waiting on.
                done = true;
                break;
        }
    }

    host_text_input(false);
    // The cursor goes behind the text, then a line break.
    screen_lock();
    hide_mark();
    const int64_t end = std::max<int64_t>(edit.base + int64_t(edit.text.size()), 0);
    text_locate(int(end / TEXT_COLUMNS) + 1, int(end % TEXT_COLUMNS) + 1);
    text_print("", true);
    screen_unlock();
    // The Enter that ended the input belongs to it: it must not reach the next screen as a
    // held key (the menu would start a game at its first look). Forget the taps kept for
    // the next look and wait until Enter is let go.
    input_forget_taps();
    while (key_down(SC_ENTER)) clock_idle_until(clock_seconds() + KEY_POLL_PERIOD);
    const std::string result = first_field(edit.text);
    edit = LineEdit();
    return result;
}

void wait_ms_or_key(int milliseconds) {
    if (milliseconds <= 0) return;
    int remaining = milliseconds;  // whole milliseconds, so the steps add up exactly
    if (milliseconds >= 100) {
        while (remaining > PAUSE_STEP_MS) {
            host_sleep(PAUSE_STEP_MS / 1000.0);
            remaining -= PAUSE_STEP_MS;
            platform_pump();
            if (input_key_arrived()) {
                input_clear_key_arrived();  // the key itself stays queued
                return;
            }
        }
    }
    host_sleep(remaining / 1000.0);
}
