// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The page and the touch screen's buttons on phones and tablets held either way, and on
// outputs too small for both: the buttons never over the page, inside the output, apart.
#include <gtest/gtest.h>

#include <string>

#include "platform/touch_layout.h"

namespace {

bool overlap(const Box& a, int x, int y, int w, int h) {
    return a.x < x + w && x < a.x + a.w && a.y < y + h && y < a.y + a.h;
}

bool inside(const Box& a, int w, int h) {
    return a.x >= 0 && a.y >= 0 && a.x + a.w <= w && a.y + a.h <= h;
}

std::string show(const PageRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
           std::to_string(r.h);
}

}  // namespace

TEST(TouchLayout, TheButtonsStandBesideOrBelowThePageNeverOverIt) {
    const struct {
        const char* name;
        int out_w, out_h, ratio;
        bool beside;
        const char* page;  // its rectangle, or "" where only the rules below are checked
    } cases[] = {
        // 844 x 390 at ratio 3: the page fills the height, as without buttons.
        {"phone, landscape", 2532, 1170, 3, true, "486,0 1560x1170"},
        // 390 x 844: the page fills the width, centred with the buttons' row below it.
        {"phone, portrait", 1170, 2532, 3, false, "0,707 1170x877"},
        // 1024 x 768 at ratio 2: no margins at all; the page makes room (a whole multiple).
        {"4:3 tablet, landscape", 2048, 1536, 2, true, "224,168 1600x1200"},
        {"4:3 tablet, portrait", 1536, 2048, 2, false, ""},
        {"a square window", 900, 900, 1, true, ""},
        {"a wide desktop touch screen", 1920, 1080, 1, true, "240,0 1440x1080"},
        {"too small for anything", 100, 60, 1, true, ""},
    };
    for (const auto& c : cases) {
        const int button = 64 * c.ratio, gap = 8 * c.ratio;
        const TouchLayout t = touch_layout(c.out_w, c.out_h, 800, 600, button, gap);
        const PageRect& p = t.page;
        EXPECT_EQ(t.beside, c.beside) << c.name;
        if (*c.page) {
            EXPECT_EQ(show(p), c.page) << c.name;
        }
        EXPECT_TRUE(p.x >= t.area.x && p.y >= t.area.y && p.x + p.w <= t.area.x + t.area.w &&
                    p.y + p.h <= t.area.y + t.area.h)
            << c.name << ": the page " << show(p) << " outside its area";
        // The page as the scaler places it in that area.
        const PageRect in_area = place_page(t.area.w, t.area.h, 800, 600);
        EXPECT_EQ(show(p), show({in_area.x + t.area.x, in_area.y + t.area.y, in_area.w, in_area.h,
                                 in_area.scale}))
            << c.name;
        if (c.out_w < 3 * button) continue;  // no room for buttons: only the page counts
        for (const Box* b : {&t.escape, &t.sound}) {
            EXPECT_FALSE(overlap(*b, p.x, p.y, p.w, p.h)) << c.name << ": a button over the page";
            EXPECT_TRUE(inside(*b, c.out_w, c.out_h)) << c.name << ": a button off the output";
            EXPECT_EQ(b->w, button) << c.name;
        }
        EXPECT_FALSE(overlap(t.escape, t.sound.x, t.sound.y, t.sound.w, t.sound.h)) << c.name;
        EXPECT_LT(t.escape.x, t.sound.x) << c.name << ": Esc on the left";
        if (c.beside) {
            EXPECT_LE(t.escape.x + button, p.x) << c.name;
            EXPECT_GE(t.sound.x, p.x + p.w) << c.name;
        } else {
            EXPECT_GE(t.escape.y, p.y + p.h) << c.name << ": below the page";
        }
    }
}

TEST(TouchLayout, WithoutButtonsThePageGoesWherePlacePagePutsIt) {
    for (const auto& [w, h] : {std::pair{800, 600}, {1920, 1080}, {1170, 2532}, {640, 480}}) {
        const TouchLayout t = touch_layout(w, h, 800, 600, 0, 0);
        EXPECT_EQ(show(t.page), show(place_page(w, h, 800, 600))) << w << "x" << h;
    }
}
