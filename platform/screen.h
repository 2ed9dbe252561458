// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The screen page, images and drawing: 800 x 600 pixels of 32 bits, 0xAARRGGBB.
// Pure: the page is plain memory; the host only shows it (platform/host.h).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

constexpr int SCREEN_WIDTH = 800;
constexpr int SCREEN_HEIGHT = 600;
constexpr uint32_t COLOR_BACKGROUND = 0xFF000000u;
constexpr uint32_t COLOR_FOREGROUND = 0xFFFFFFFFu;

// A picture of width x height 32-bit pixels; rows of `stride` bytes (width x 4 rounded up to
// a multiple of 16). An image with width 0 is "no image" and draws nothing.
struct Image {
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 4;  // bytes per pixel; only 4 is drawn
    int32_t stride = 0;
    std::vector<uint32_t> pixels;  // height * stride / 4 entries

    uint32_t& at(int32_t x, int32_t y) { return pixels[size_t(y) * size_t(stride / 4) + size_t(x)]; }
    uint32_t at(int32_t x, int32_t y) const {
        return pixels[size_t(y) * size_t(stride / 4) + size_t(x)];
    }
};

// The page that is drawn on and shown; index y * SCREEN_WIDTH + x.
extern uint32_t screen_pixels[SCREEN_WIDTH * SCREEN_HEIGHT];
extern uint32_t screen_lock_count;
// Set by every drawing operation; cleared when the page has been presented.
extern bool screen_dirty;
// The page rows drawn on since the host was last handed the page, screen_drawn_top to
// screen_drawn_bottom (none while top > bottom): a host need look for changes only there.
extern int32_t screen_drawn_top;
extern int32_t screen_drawn_bottom;
// Marks rows top..bottom (clipped to the page) drawn on, and the page changed.
void screen_mark_drawn(int64_t top, int64_t bottom);

inline uint32_t screen_pixel(int x, int y) { return screen_pixels[y * SCREEN_WIDTH + x]; }

void screen_open();
void screen_lock();
void screen_unlock();
void clear_screen();

Image image_create(int32_t width, int32_t height, uint32_t fill);
// Whether an image can be drawn or decoded into: a size, 4 bytes per pixel, and a buffer as
// large as its size claims (a hand-made Image may claim more than it holds).
bool image_usable(const Image& image);
void draw_image(int32_t x, int32_t y, const Image& image);
void draw_image_xor(int32_t x, int32_t y, const Image& image);
void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);
void draw_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour);

// Presents the page now if it is unlocked (used by the pump and by screen_unlock).
void present_page();

// Back to the state at program start (tests).
void screen_reset();
