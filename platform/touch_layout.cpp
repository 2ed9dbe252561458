// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/touch_layout.h"

#include <algorithm>

namespace {

PageRect placed_in(const Box& area, int page_w, int page_h) {
    PageRect r = place_page(area.w, area.h, page_w, page_h);
    r.x += area.x;
    r.y += area.y;
    return r;
}

}  // namespace

TouchLayout touch_layout(int out_w, int out_h, int page_w, int page_h, int button, int gap) {
    TouchLayout t{};
    t.area = {0, 0, out_w, out_h};
    t.beside = out_w >= out_h;
    if (button <= 0) {
        t.page = placed_in(t.area, page_w, page_h);
        return t;
    }
    const int room = button + 2 * gap;  // a margin that holds a button
    if (t.beside) {
        t.page = placed_in(t.area, page_w, page_h);
        if (t.page.x < room) t.area = {room, 0, std::max(out_w - 2 * room, 1), out_h};
    } else {
        t.area = {0, 0, out_w, std::max(out_h - room, 1)};
    }
    t.page = placed_in(t.area, page_w, page_h);
    const PageRect& p = t.page;
    if (t.beside) {
        // Near the top, away from where the thumbs rest on the playfield.
        const int y = std::max(p.y + gap, gap);
        t.escape = {(p.x - button) / 2, y, button, button};
        const int right = p.x + p.w;
        t.sound = {right + (out_w - right - button) / 2, y, button, button};
    } else {
        const int y = p.y + p.h + gap;
        t.escape = {std::max(p.x, 0) + gap, y, button, button};
        t.sound = {std::min(p.x + p.w, out_w) - gap - button, y, button, button};
    }
    return t;
}
