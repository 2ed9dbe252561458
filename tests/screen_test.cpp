// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

#include "platform/screen.h"
#include "platform/text.h"
#include "tests/frontend_test_support.h"
#include "tests/test_support.h"

namespace {

// Every pixel different, including magenta and black ones, so that a copy shows exactly
// which image pixel landed where.
Image numbered_image(int32_t width, int32_t height) {
    Image image = image_create(width, height, 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.at(x, y) = 0x01000000u * uint32_t(x) + uint32_t(y);
    image.at(0, 0) = 0xFFFF00FFu;  // magenta
    image.at(1, 0) = 0xFF000000u;  // black
    image.at(2, 0) = 0x00000000u;
    return image;
}

std::vector<uint32_t> page() {
    return {std::begin(screen_pixels), std::end(screen_pixels)};
}

}  // namespace

TEST(Screen, ImageCopyIsOpaqueAndClippedAtEveryEdge) {
    const Image image = numbered_image(100, 100);
    struct Case {
        int32_t x, y;
    } cases[] = {{-50, -50}, {750, 560}, {360, 280}, {800, 0},     {0, 600},
                 {-100, 0},  {0, -100},  {-99, -99}, {INT_MIN, 0}, {INT_MAX, INT_MAX}};
    for (const Case& c : cases) {
        reset_all();
        fill_screen(0xFFFFFFFFu);
        draw_image(c.x, c.y, image);
        for (int py = 0; py < SCREEN_HEIGHT; ++py)
            for (int px = 0; px < SCREEN_WIDTH; ++px) {
                const int64_t i = int64_t(px) - c.x, j = int64_t(py) - c.y;
                const bool inside = i >= 0 && i < 100 && j >= 0 && j < 100;
                const uint32_t want = inside ? image.at(int32_t(i), int32_t(j)) : 0xFFFFFFFFu;
                ASSERT_EQ(screen_pixel(px, py), want)
                    << "image at " << c.x << "," << c.y << " pixel " << px << "," << py;
            }
    }
}

TEST(Screen, XorTwiceRestoresThePage) {
    reset_all();
    for (int i = 0; i < SCREEN_WIDTH * SCREEN_HEIGHT; ++i)
        screen_pixels[i] = uint32_t(i) * 2654435761u;
    const std::vector<uint32_t> before = page();
    const Image image = numbered_image(50, 60);
    for (const auto& xy : {std::pair{-20, 570}, {400, 300}, {780, -30}}) {
        draw_image_xor(xy.first, xy.second, image);
        const int px = std::max(xy.first, 0), py = std::max(xy.second, 0);
        EXPECT_EQ(screen_pixel(px, py), before[size_t(py) * SCREEN_WIDTH + size_t(px)] ^
                                            image.at(px - xy.first, py - xy.second));
        draw_image_xor(xy.first, xy.second, image);
        EXPECT_EQ(page(), before);
    }
}

TEST(Screen, ImagesThatCannotBeDrawnDrawNothing) {
    reset_all();
    Image other_depth = numbered_image(10, 10);
    other_depth.depth = 3;
    Image lying = numbered_image(10, 10);  // claims more rows than it holds
    lying.height = 1000;
    const Image none = image_create(0, 10, 0xFFFFFFFFu);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(image_create(5, -1, 0).width, 0);
    const std::vector<uint32_t> before = page();
    for (const Image* image : std::vector<const Image*>{&other_depth, &lying, &none}) {
        draw_image(0, 0, *image);
        draw_image_xor(0, 0, *image);
    }
    EXPECT_EQ(page(), before);
}

TEST(Screen, ImageRowsArePaddedTo16Bytes) {
    struct Case {
        int32_t width, stride;
    } cases[] = {{1, 16}, {4, 16}, {5, 32}, {40, 160}, {75, 304}};
    for (const Case& c : cases) {
        const Image image = image_create(c.width, 3, 7);
        EXPECT_EQ(image.stride, c.stride) << c.width;
        EXPECT_EQ(image.pixels.size(), size_t(3 * c.stride / 4)) << c.width;
    }
}

TEST(Screen, LinesAreClippedToThePage) {
    struct Pixel {
        int x, y;
    };
    struct Case {
        int32_t x1, y1, x2, y2;
        int set;  // pixels expected to be set
        std::vector<Pixel> on;
    } cases[] = {
        {0, 300, 800, 300, 800, {{0, 300}, {799, 300}}},  // the closing wipe
        {-10, -10, 10, 10, 11, {{0, 0}, {10, 10}}},
        {5, 700, 5, -700, 600, {{5, 0}, {5, 599}}},
        {799, 0, 0, 599, 800, {{799, 0}, {0, 599}}},
        {-5, -5, -1, -100, 0, {}},
        {INT_MIN, INT_MIN, INT_MIN + 10, INT_MAX, 0, {}},
        {900, 10, 2000, 10, 0, {}},
    };
    for (const Case& c : cases) {
        reset_all();
        draw_line(c.x1, c.y1, c.x2, c.y2, 0x00000065u);
        EXPECT_EQ(count_pixels(0x65u), c.set) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        for (const Pixel& p : c.on) EXPECT_EQ(screen_pixel(p.x, p.y), 0x65u);
    }
}

// The error-term walk over every point of the line, keeping those on the page.
std::vector<uint32_t> walked_line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    std::vector<uint32_t> out(SCREEN_WIDTH * SCREEN_HEIGHT, COLOR_BACKGROUND);
    const int64_t dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    const int64_t sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int64_t err = dx + dy, x = x1, y = y1;
    for (;;) {
        if (x >= 0 && x < SCREEN_WIDTH && y >= 0 && y < SCREEN_HEIGHT)
            out[size_t(y * SCREEN_WIDTH + x)] = 0x77u;
        if (x == x2 && y == y2) return out;
        const int64_t e2 = 2 * err;
        if (e2 >= dy) err += dy, x += sx;
        if (e2 <= dx) err += dx, y += sy;
    }
}

// Lines with end points far off the page set exactly the pixels a full walk would.
TEST(Screen, ClippedLinesMatchTheFullWalk) {
    uint32_t seed = 12345;
    auto next = [&](int range) {
        seed = seed * 1664525u + 1013904223u;
        return int((seed >> 8) % uint32_t(range));
    };
    for (int i = 0; i < 200; ++i) {
        const int x1 = next(2400) - 800, y1 = next(1800) - 600;
        const int x2 = next(2400) - 800, y2 = next(1800) - 600;
        reset_all();
        draw_line(x1, y1, x2, y2, 0x77u);
        ASSERT_EQ(page(), walked_line(x1, y1, x2, y2)) << x1 << "," << y1 << " " << x2 << "," << y2;
    }
    // Across the whole coordinate range: the page's diagonal, found without 2^32 steps.
    reset_all();
    draw_line(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0x77u);
    EXPECT_EQ(count_pixels(0x77u), 600);
    for (int i = 0; i < 600; ++i) EXPECT_EQ(screen_pixel(i, i), 0x77u);
}

TEST(Screen, BoxesAreOutlinesClippedToThePage) {
    reset_all();
    for (int i = 1; i <= 10; ++i) draw_box(270 - i, 170 - i, 500 + i, 380 + i, uint32_t(100 + i));
    for (int i = 1; i <= 10; ++i) {
        const uint32_t colour = uint32_t(100 + i);
        EXPECT_EQ(screen_pixel(270 - i, 170 - i), colour);
        EXPECT_EQ(screen_pixel(500 + i, 380 + i), colour);
        EXPECT_EQ(screen_pixel(385, 170 - i), colour);
        EXPECT_EQ(screen_pixel(270 - i, 275), colour);
        EXPECT_EQ(screen_pixel(500 + i, 275), colour);
        EXPECT_EQ(screen_pixel(385, 380 + i), colour);
    }
    EXPECT_EQ(screen_pixel(385, 275), COLOR_BACKGROUND);  // inside untouched
    EXPECT_EQ(screen_pixel(271, 171), COLOR_BACKGROUND);

    reset_all();
    draw_box(5, 5, -5, -5, 0x42u);  // corners in any order, partly off the page
    EXPECT_EQ(count_pixels(0x42u), 11);
    EXPECT_EQ(screen_pixel(5, 0), 0x42u);
    EXPECT_EQ(screen_pixel(0, 5), 0x42u);
}

// Drawing inside a lock is not shown; the unlock that ends it shows the whole page at once.
TEST(Screen, LockHoldsPresentationUntilTheLastUnlock) {
    reset_all();
    const int at_start = fake_host::presents();
    screen_lock();
    screen_lock();
    draw_line(0, 0, 10, 0, 0);
    present_page();
    EXPECT_EQ(fake_host::presents(), at_start);
    EXPECT_TRUE(screen_dirty);
    screen_unlock();
    EXPECT_EQ(fake_host::presents(), at_start);
    screen_unlock();
    EXPECT_EQ(fake_host::presents(), at_start + 1);
    EXPECT_FALSE(screen_dirty);
    screen_unlock();  // not below 0
    EXPECT_EQ(screen_lock_count, 0u);
    EXPECT_EQ(fake_host::presents(), at_start + 1);

    text_print("x", false);
    clear_screen();
    EXPECT_EQ(page(), std::vector<uint32_t>(SCREEN_WIDTH * SCREEN_HEIGHT, COLOR_BACKGROUND));
}

// Every drawing operation marks the rows it drew on, so a host that looks for changes only
// there misses none; the mark lasts until the host is handed the page.
TEST(Screen, DrawnRowsHoldEveryChangeUntilPresented) {
    const Image image = numbered_image(20, 30);
    const struct {
        const char* what;
        std::function<void()> draw;
        int top, bottom;  // the rows marked, exactly
    } cases[] = {
        {"an image", [&] { draw_image(100, 200, image); }, 200, 229},
        {"an image over the top edge", [&] { draw_image(5, -10, image); }, 0, 19},
        {"an image over the bottom edge", [&] { draw_image(5, 590, image); }, 590, 599},
        {"an image off the page", [&] { draw_image(5, 600, image); }, SCREEN_HEIGHT, -1},
        {"an image by xor", [&] { draw_image_xor(700, 50, image); }, 50, 79},
        {"a line upwards, off the page", [&] { draw_line(10, 700, 400, 300, 0x42u); }, 300, 599},
        {"a box", [&] { draw_box(30, 40, 10, 20, 0x42u); }, 20, 40},
        {"a character in text row 3",
         [&] {
             text_locate(3, 1);
             text_print("A", false);
         },
         32, 47},
        {"text scrolling the page",
         [&] {
             text_locate(TEXT_ROWS, 1);
             text_print("A", true);
             text_print("B", false);
         },
         0, TEXT_ROWS * 16 - 1},
        {"clearing", [] { clear_screen(); }, 0, SCREEN_HEIGHT - 1},
    };
    for (const auto& c : cases) {
        reset_all();
        for (int y = 0; y < SCREEN_HEIGHT; ++y)  // every row its own
            std::fill_n(screen_pixels + y * SCREEN_WIDTH, SCREEN_WIDTH, 0xFF000000u | uint32_t(y));
        present_page();
        const std::vector<uint32_t> before = page();
        c.draw();
        EXPECT_EQ(screen_drawn_top, c.top) << c.what;
        EXPECT_EQ(screen_drawn_bottom, c.bottom) << c.what;
        for (int y = 0; y < SCREEN_HEIGHT; ++y)
            if (!std::equal(before.begin() + y * SCREEN_WIDTH,
                            before.begin() + (y + 1) * SCREEN_WIDTH,
                            screen_pixels + y * SCREEN_WIDTH)) {
                EXPECT_TRUE(y >= screen_drawn_top && y <= screen_drawn_bottom)
                    << c.what << ": row " << y << " changed outside the marked rows";
            }
        // Locked, the page is not handed over: the mark stays and grows.
        screen_lock();
        draw_image(0, 580, image);
        present_page();
        EXPECT_EQ(screen_drawn_bottom, SCREEN_HEIGHT - 1) << c.what;
        EXPECT_EQ(screen_drawn_top, std::min(c.top, 580)) << c.what;
        screen_unlock();
        EXPECT_GT(screen_drawn_top, screen_drawn_bottom) << c.what << ": none after presenting";
    }
}
