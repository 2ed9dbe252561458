// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/screen.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/text.h"

uint32_t screen_pixels[SCREEN_WIDTH * SCREEN_HEIGHT];
uint32_t screen_lock_count = 0;
bool screen_dirty = false;
int32_t screen_drawn_top = 0;
int32_t screen_drawn_bottom = SCREEN_HEIGHT - 1;

static bool screen_has_display = false;

void screen_mark_drawn(int64_t top, int64_t bottom) {
    screen_dirty = true;
    top = std::max<int64_t>(top, 0);
    bottom = std::min<int64_t>(bottom, SCREEN_HEIGHT - 1);
    if (top > bottom) return;
    screen_drawn_top = std::min(screen_drawn_top, int32_t(top));
    screen_drawn_bottom = std::max(screen_drawn_bottom, int32_t(bottom));
}

static void forget_drawn_rows() {
    screen_drawn_top = SCREEN_HEIGHT;
    screen_drawn_bottom = -1;
}

void screen_open() {
    std::fill(std::begin(screen_pixels), std::end(screen_pixels), COLOR_BACKGROUND);
    screen_lock_count = 0;
    text_locate(1, 1);
    screen_has_display = host_open_screen(SCREEN_WIDTH, SCREEN_HEIGHT);
    screen_mark_drawn(0, SCREEN_HEIGHT - 1);
    present_page();
}

void screen_lock() {
    ++screen_lock_count;
}

void screen_unlock() {
    if (screen_lock_count == 0) return;
    --screen_lock_count;
    if (screen_lock_count == 0) present_page();
}

void present_page() {
    if (screen_lock_count != 0) return;
    // (Rows drawn while no host is handed the page stay marked until one is.)
    if (screen_has_display && !clock_simulating()) {
        host_present(screen_pixels);
        forget_drawn_rows();
    }
    screen_dirty = false;
}

void clear_screen() {
    std::fill(std::begin(screen_pixels), std::end(screen_pixels), COLOR_BACKGROUND);
    text_locate(1, 1);
    screen_mark_drawn(0, SCREEN_HEIGHT - 1);
}

Image image_create(int32_t width, int32_t height, uint32_t fill) {
    Image image;
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return image;
    image.width = width;
    image.height = height;
    image.depth = 4;
    image.stride = ((width * 4 + 15) / 16) * 16;
    image.pixels.assign(size_t(height) * size_t(image.stride / 4), fill);
    return image;
}

bool image_usable(const Image& image) {
    return image.width > 0 && image.height > 0 && image.depth == 4 &&
           int64_t(image.stride) >= int64_t(image.width) * 4 &&
           image.pixels.size() >= size_t(image.height) * size_t(image.stride / 4);
}

// The part of an image placed at (x, y) that lies on the page: image columns [i0, i1),
// rows [j0, j1). Empty when nothing is visible. Computed in 64 bits so that no position
// can overflow.
struct Clip {
    int32_t i0, i1, j0, j1;
};

static bool clip_image(int32_t x, int32_t y, const Image& image, Clip& c) {
    if (!image_usable(image)) return false;
    const int64_t lx = x, ly = y;
    const int64_t i0 = std::max<int64_t>(0, -lx);
    const int64_t j0 = std::max<int64_t>(0, -ly);
    const int64_t i1 = std::min<int64_t>(image.width, SCREEN_WIDTH - lx);
    const int64_t j1 = std::min<int64_t>(image.height, SCREEN_HEIGHT - ly);
    if (i0 >= i1 || j0 >= j1) return false;
    c = {int32_t(i0), int32_t(i1), int32_t(j0), int32_t(j1)};
    return true;
}

void draw_image(int32_t x, int32_t y, const Image& image) {
    Clip c;
    if (!clip_image(x, y, image, c)) return;
    const size_t row_words = size_t(image.stride / 4);
    const size_t count = size_t(c.i1 - c.i0);
    for (int32_t j = c.j0; j < c.j1; ++j) {
        const uint32_t* src = image.pixels.data() + size_t(j) * row_words + size_t(c.i0);
        uint32_t* dst = screen_pixels + size_t(y + j) * SCREEN_WIDTH + size_t(x + c.i0);
        std::memcpy(dst, src, count * 4);
    }
    screen_mark_drawn(int64_t(y) + c.j0, int64_t(y) + c.j1 - 1);
}

void draw_image_xor(int32_t x, int32_t y, const Image& image) {
    Clip c;
    if (!clip_image(x, y, image, c)) return;
    const size_t row_words = size_t(image.stride / 4);
    for (int32_t j = c.j0; j < c.j1; ++j) {
        const uint32_t* src = image.pixels.data() + size_t(j) * row_words + size_t(c.i0);
        uint32_t* dst = screen_pixels + size_t(y + j) * SCREEN_WIDTH + size_t(x + c.i0);
        const int32_t count = c.i1 - c.i0;
        for (int32_t i = 0; i < count; ++i) dst[i] ^= src[i];
    }
    screen_mark_drawn(int64_t(y) + c.j0, int64_t(y) + c.j1 - 1);
}

static void put_pixel(int64_t x, int64_t y, uint32_t colour) {
    if (x < 0 || y < 0 || x >= SCREEN_WIDTH || y >= SCREEN_HEIGHT) return;
    screen_pixels[y * SCREEN_WIDTH + x] = colour;
}

static void draw_hline(int64_t x1, int64_t x2, int64_t y, uint32_t colour) {
    if (y < 0 || y >= SCREEN_HEIGHT) return;
    if (x1 > x2) std::swap(x1, x2);
    x1 = std::max<int64_t>(x1, 0);
    x2 = std::min<int64_t>(x2, SCREEN_WIDTH - 1);
    for (int64_t x = x1; x <= x2; ++x) screen_pixels[y * SCREEN_WIDTH + x] = colour;
}

static void draw_vline(int64_t x, int64_t y1, int64_t y2, uint32_t colour) {
    if (x < 0 || x >= SCREEN_WIDTH) return;
    if (y1 > y2) std::swap(y1, y2);
    y1 = std::max<int64_t>(y1, 0);
    y2 = std::min<int64_t>(y2, SCREEN_HEIGHT - 1);
    for (int64_t y = y1; y <= y2; ++y) screen_pixels[y * SCREEN_WIDTH + x] = colour;
}

void draw_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    screen_mark_drawn(std::min(y1, y2), std::max(y1, y2));
    if (y1 == y2) return draw_hline(x1, x2, y1, colour);
    if (x1 == x2) return draw_vline(x1, y1, y2, colour);
    // Pixel k (k = 0..n) of the line: the major coordinate moves by one at every step, the
    // minor one by floor((2k * minor + n) / 2n), rounded as Bresenham's error term walks it.
    // Only the steps that land on the page are visited, so far-off end points cost nothing.
    const bool x_major = std::abs(int64_t(x2) - x1) >= std::abs(int64_t(y2) - y1);
    const int64_t p1 = x_major ? x1 : y1, p2 = x_major ? x2 : y2;
    const int64_t q1 = x_major ? y1 : x1, q2 = x_major ? y2 : x2;
    const int64_t p_size = x_major ? SCREEN_WIDTH : SCREEN_HEIGHT;
    const int64_t q_size = x_major ? SCREEN_HEIGHT : SCREEN_WIDTH;
    const int64_t n = std::abs(p2 - p1), minor = std::abs(q2 - q1);
    const int64_t sp = p1 < p2 ? 1 : -1, sq = q1 < q2 ? 1 : -1;
    auto minor_steps = [&](int64_t k) {
        return int64_t((__int128(2) * k * minor + n) / (__int128(2) * n));
    };
    // Steps whose major coordinate is on the page.
    int64_t k0 = sp > 0 ? -p1 : p1 - (p_size - 1);
    int64_t k1 = sp > 0 ? p_size - 1 - p1 : p1;
    // The first step whose minor coordinate has moved more than m (n + 1 if none);
    // minor_steps never decreases, so a binary search finds it.
    auto first_step_beyond = [&](int64_t m) {
        int64_t lo = 0, hi = n + 1;
        while (lo < hi) {
            const int64_t mid = lo + (hi - lo) / 2;
            if (minor_steps(mid) > m)
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    // Steps whose minor coordinate is on the page: minor_steps(k) within [m_lo, m_hi].
    const int64_t m_lo = sq > 0 ? -q1 : q1 - (q_size - 1);
    const int64_t m_hi = sq > 0 ? q_size - 1 - q1 : q1;
    k0 = std::max({k0, first_step_beyond(m_lo - 1), int64_t(0)});
    k1 = std::min({k1, first_step_beyond(m_hi) - 1, n});
    for (int64_t k = k0; k <= k1; ++k) {
        const int64_t p = p1 + sp * k, q = q1 + sq * minor_steps(k);
        put_pixel(x_major ? p : q, x_major ? q : p, colour);
    }
}

void draw_box(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) {
    draw_hline(x1, x2, y1, colour);
    draw_hline(x1, x2, y2, colour);
    draw_vline(x1, y1, y2, colour);
    draw_vline(x2, y1, y2, colour);
    screen_mark_drawn(std::min(y1, y2), std::max(y1, y2));
}

void screen_reset() {
    std::fill(std::begin(screen_pixels), std::end(screen_pixels), COLOR_BACKGROUND);
    screen_lock_count = 0;
    screen_dirty = false;
    screen_drawn_top = 0;
    screen_drawn_bottom = SCREEN_HEIGHT - 1;
    screen_has_display = false;
}
