// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Where the page and the touch screen's buttons go (Esc and the sound key, shown only on
// touch screens): never over the page. In landscape the page fills the height and the
// buttons stand in the side margins, Esc on the left and the sound key on the right; where
// those margins are too narrow for them (a 4:3 tablet) the page is made smaller. In portrait
// the page fills the width and the buttons stand below it. Pure arithmetic in output pixels.
#pragma once

#include "platform/page_layout.h"

struct Box {
    int x, y, w, h;
};

struct TouchLayout {
    Box area;       // where the page goes (place_page within it)
    PageRect page;  // the page's rectangle in the output
    bool beside;    // the buttons in the side margins, else below the page
    Box escape, sound;
};

// For an output of out_w x out_h with square buttons of `button` pixels, kept `gap` pixels
// from the page, from each other and from the output's edges. With button 0 (no buttons
// shown) the page is placed in the whole output as place_page does.
TouchLayout touch_layout(int out_w, int out_h, int page_w, int page_h, int button, int gap);
