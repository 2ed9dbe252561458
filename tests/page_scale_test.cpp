// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The page on outputs of any size: whole multiples as exact blocks, fractional scales with
// every page pixel the same size and only the seams blended, the rows a change touches, and
// the changed-rows diff every host uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/page_scale.h"

namespace {

constexpr uint32_t SENTINEL = 0xDEADBEEFu;

struct Output {
    int w, h, pitch;  // pitch in pixels, wider than the output to catch a wrong stride
    std::vector<uint32_t> pixels;
    Output(int w_, int h_) : w(w_), h(h_), pitch(w_ + 3), pixels(size_t(pitch) * h_, SENTINEL) {}
    uint32_t at(int x, int y) const { return pixels[size_t(y) * pitch + x]; }
    uint8_t* bytes() { return reinterpret_cast<uint8_t*>(pixels.data()); }
    size_t pitch_bytes() const { return size_t(pitch) * sizeof(uint32_t); }
};

Output scaled(const std::vector<uint32_t>& page, int page_w, int page_h, int out_w, int out_h,
              PageScaler* scaler = nullptr) {
    PageScaler local;
    PageScaler& s = scaler ? *scaler : local;
    page_scaler_setup(s, out_w, out_h, page_w, page_h);
    Output out(out_w, out_h);
    page_scale_rows(s, page.data(), 0, out_h, out.bytes(), out.pitch_bytes());
    return out;
}

std::vector<uint32_t> random_page(int w, int h, uint32_t seed) {
    std::vector<uint32_t> page(size_t(w) * h);
    uint32_t x = seed * 2654435761u + 1;
    for (uint32_t& p : page) {
        x ^= x << 13, x ^= x >> 17, x ^= x << 5;
        p = 0xFF000000u | (x & 0x00FFFFFFu);
    }
    return page;
}

bool inside(const PageRect& r, int x, int y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

void expect_borders_untouched(const Output& out, const PageRect& r) {
    int touched = 0;
    for (int y = 0; y < out.h; ++y)
        for (int x = 0; x < out.pitch; ++x)
            if ((x >= out.w || !inside(r, x, y)) &&
                out.pixels[size_t(y) * out.pitch + x] != SENTINEL)
                ++touched;
    EXPECT_EQ(touched, 0);
}

}  // namespace

TEST(PageScale, WholeMultipleGivesExactBlocks) {
    const struct {
        int page_w, page_h, out_w, out_h, scale;
    } cases[] = {
        {800, 600, 800, 600, 1}, {800, 600, 1700, 1250, 2}, {800, 600, 1024, 600, 1},
        {8, 6, 27, 20, 3},       {8, 6, 16, 12, 2},
    };
    for (const auto& c : cases) {
        const std::vector<uint32_t> page = random_page(c.page_w, c.page_h, 7);
        PageScaler s;
        const Output out = scaled(page, c.page_w, c.page_h, c.out_w, c.out_h, &s);
        const PageRect& r = s.rect;
        ASSERT_EQ(r.w, c.page_w * c.scale) << c.out_w << "x" << c.out_h;
        int wrong = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (out.at(x, y) !=
                    page[size_t((y - r.y) / c.scale) * c.page_w + (x - r.x) / c.scale])
                    ++wrong;
        EXPECT_EQ(wrong, 0) << c.out_w << "x" << c.out_h;
        expect_borders_untouched(out, r);
    }
}

namespace {

// Page pixel i of a stripe pattern covers [i * s, (i + 1) * s) output pixels (s >= 1). Seen
// along one axis of the output, checks that an output pixel inside one page pixel shows it
// unchanged, that one across a seam shows both by their share of it, and so that every page
// pixel shows with the same total width s, whatever its position.
void expect_even_stripes(const std::vector<uint8_t>& line, int count, double s, const char* what) {
    int wrong = 0, blended = 0;
    for (size_t x = 0; x < line.size(); ++x) {
        double white = 0.0;  // the share of white (even) page pixels in output pixel x
        for (int i = int(x / s); i < count && i * s < x + 1.0; ++i)
            if (i % 2 == 0) white += std::min(x + 1.0, (i + 1) * s) - std::max(double(x), i * s);
        if (std::fabs(line[x] - 255.0 * white) > 1.5) ++wrong;
        if (line[x] != 0 && line[x] != 255) ++blended;
    }
    EXPECT_EQ(wrong, 0) << what;
    EXPECT_LE(blended, count - 1) << what << ": at most one blended output pixel a seam";
    // Each page pixel's width as it shows: its colour's share in the output pixels it touches
    // (its neighbours have the other colour).
    double narrowest = 1e9, widest = 0.0;
    for (int i = 0; i < count; ++i) {
        double width = 0.0;
        for (int x = int(std::floor(i * s)); x < int(std::ceil((i + 1) * s)); ++x)
            width += (i % 2 == 0 ? line[size_t(x)] : 255 - line[size_t(x)]) / 255.0;
        narrowest = std::min(narrowest, width);
        widest = std::max(widest, width);
    }
    EXPECT_NEAR(narrowest, s, 0.02) << what;
    EXPECT_NEAR(widest, s, 0.02) << what;
}

}  // namespace

TEST(PageScale, FractionalScaleKeepsEveryPagePixelTheSameSize) {
    const int pw = 800, ph = 600;
    const struct {
        int out_w, out_h;
        double scale;
    } cases[] = {{1920, 1080, 1.8}, {2560, 1440, 2.4}, {1366, 768, 1.28}, {3840, 2160, 3.6}};
    for (const auto& c : cases) {
        std::vector<uint32_t> columns(size_t(pw) * ph), rows(size_t(pw) * ph);
        for (int y = 0; y < ph; ++y)
            for (int x = 0; x < pw; ++x) {
                columns[size_t(y) * pw + x] = x % 2 ? 0xFF000000u : 0xFFFFFFFFu;
                rows[size_t(y) * pw + x] = y % 2 ? 0xFF000000u : 0xFFFFFFFFu;
            }
        PageScaler s;
        const Output by_columns = scaled(columns, pw, ph, c.out_w, c.out_h, &s);
        const Output by_rows = scaled(rows, pw, ph, c.out_w, c.out_h);
        const PageRect& r = s.rect;
        ASSERT_DOUBLE_EQ(r.scale, c.scale);
        ASSERT_EQ(r.h, c.out_h);
        std::vector<uint8_t> across, down;
        const int y = r.y + r.h / 3, x = r.x + r.w / 3;
        for (int i = r.x; i < r.x + r.w; ++i) across.push_back(uint8_t(by_columns.at(i, y)));
        for (int i = r.y; i < r.y + r.h; ++i) down.push_back(uint8_t(by_rows.at(x, i)));
        expect_even_stripes(across, pw, c.scale, "across");
        expect_even_stripes(down, ph, c.scale, "down");
        // Grey stays grey: all three colour bytes are mixed alike.
        const uint32_t p = by_columns.at(r.x + 1, y);
        EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF);
        EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF);
        expect_borders_untouched(by_columns, r);
    }
}

TEST(PageScale, EveryOutputPixelShowsOnlyThePagePixelsItCovers) {
    // Any picture, any size: each colour byte lies between those of the (at most 2 x 2) page
    // pixels under the output pixel, and equals the one page pixel it lies wholly inside.
    const int pw = 40, ph = 30;
    const std::vector<uint32_t> page = random_page(pw, ph, 3);
    for (const auto& size : {std::pair{72, 54}, std::pair{100, 60}, std::pair{35, 30}}) {
        PageScaler s;
        const Output out = scaled(page, pw, ph, size.first, size.second, &s);
        const PageRect& r = s.rect;
        int wrong = 0;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                // The page area under the output pixel, widened by half a page pixel when
                // shrinking (the two nearest page pixels are blended).
                const double sx = double(pw) / r.w, sy = double(ph) / r.h;
                const double grow = r.w < pw ? 0.5 : 0.0;
                const int x0 = std::max(0, int(std::floor((x - r.x) * sx - grow + 1e-9)));
                const int x1 =
                    std::min(pw - 1, int(std::ceil((x - r.x + 1) * sx + grow - 1e-9)) - 1);
                const int y0 = std::max(0, int(std::floor((y - r.y) * sy - grow + 1e-9)));
                const int y1 =
                    std::min(ph - 1, int(std::ceil((y - r.y + 1) * sy + grow - 1e-9)) - 1);
                const uint32_t p = out.at(x, y);
                for (int shift = 0; shift < 24; shift += 8) {
                    int lo = 255, hi = 0;
                    for (int py = y0; py <= y1; ++py)
                        for (int px = x0; px <= x1; ++px) {
                            const int v = (page[size_t(py) * pw + px] >> shift) & 0xFF;
                            lo = std::min(lo, v), hi = std::max(hi, v);
                        }
                    const int v = (p >> shift) & 0xFF;
                    if (v < lo || v > hi) ++wrong;
                }
                if (grow == 0.0 && x0 == x1 && y0 == y1 && p != page[size_t(y0) * pw + x0]) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << size.first << "x" << size.second;
        expect_borders_untouched(out, r);
    }
}

TEST(PageScale, VectorAndPlainLoopsDrawTheSame) {
    const int pw = 800, ph = 600;
    const std::vector<uint32_t> page = random_page(pw, ph, 5);
    for (const auto& size : {std::pair{1920, 1080}, std::pair{1366, 768}, std::pair{1003, 757},
                             std::pair{1600, 1200}, std::pair{640, 480}}) {
        PageScaler s;
        page_scaler_setup(s, size.first, size.second, pw, ph);
        Output vector(size.first, size.second), plain(size.first, size.second);
        page_scale_rows(s, page.data(), 0, size.second, vector.bytes(), vector.pitch_bytes());
        s.simd = false;
        page_scale_rows(s, page.data(), 0, size.second, plain.bytes(), plain.pitch_bytes());
        EXPECT_EQ(vector.pixels, plain.pixels) << size.first << "x" << size.second;
    }
}

TEST(PageScale, ChangedRowsRedrawExactlyTheOutputRowsThatShowThem) {
    // Shares on these layouts are whole fifths or 25ths, so any blend of a changed row shows.
    const int pw = 800, ph = 600;
    const std::vector<uint32_t> before(size_t(pw) * ph, 0xFF000000u);
    const struct {
        int top, bottom;
    } changes[] = {{0, 0}, {1, 1}, {280, 319}, {599, 599}, {0, 599}, {4, 5}, {598, 599}};
    for (const auto& size : {std::pair{1920, 1080}, std::pair{2560, 1440}, std::pair{1366, 768},
                             std::pair{1700, 1250}, std::pair{800, 600}}) {
        PageScaler s;
        const Output old_picture = scaled(before, pw, ph, size.first, size.second, &s);
        for (const auto& c : changes) {
            std::vector<uint32_t> after = before;
            std::fill(after.begin() + size_t(c.top) * pw, after.begin() + size_t(c.bottom + 1) * pw,
                      0xFFFFFFFFu);
            const Output full = scaled(after, pw, ph, size.first, size.second);
            const std::pair<int, int> rows = page_scaler_rows(s, c.top, c.bottom);
            Output partial = old_picture;
            page_scale_rows(s, after.data(), rows.first, rows.second, partial.bytes(),
                            partial.pitch_bytes());
            EXPECT_EQ(partial.pixels, full.pixels)
                << size.first << " rows " << c.top << ".." << c.bottom;
            // Exactly: the first and last output rows given change, the rows around them not.
            const int x = s.rect.x + 1;
            ASSERT_LT(rows.first, rows.second);
            EXPECT_NE(full.at(x, rows.first), old_picture.at(x, rows.first));
            EXPECT_NE(full.at(x, rows.second - 1), old_picture.at(x, rows.second - 1));
            if (rows.first > 0) {
                EXPECT_EQ(full.at(x, rows.first - 1), old_picture.at(x, rows.first - 1));
            }
            if (rows.second < size.second) {
                EXPECT_EQ(full.at(x, rows.second), old_picture.at(x, rows.second));
            }
        }
    }
    // Rows asked outside the output are clipped; an output too small to hold the layout
    // gets nothing.
    PageScaler s;
    page_scaler_setup(s, 1920, 1080, pw, ph);
    EXPECT_EQ(page_scaler_rows(s, 0, 599), (std::pair{0, 1080}));
    page_scaler_setup(s, 0, 0, pw, ph);
    const std::pair<int, int> none = page_scaler_rows(s, 0, 599);
    EXPECT_EQ(none.first, none.second);
}

TEST(PageScale, TakeChangedRows) {
    const int w = 4, h = 6;
    const std::vector<uint32_t> base = random_page(w, h, 11);
    const auto changed = [&](std::initializer_list<int> rows) {
        std::vector<uint32_t> p = base;
        for (const int y : rows) p[size_t(y) * w + 2] ^= 1;
        return p;
    };
    const struct {
        const char* what;
        std::vector<uint32_t> shown, page;
        bool any;
        int top, bottom;
    } cases[] = {
        {"nothing shown yet", {}, base, true, 0, h - 1},
        {"shown copy of another size", std::vector<uint32_t>(7, 0), base, true, 0, h - 1},
        {"the same page again", base, base, false, 0, 0},
        {"one row", base, changed({3}), true, 3, 3},
        {"two rows apart", base, changed({1, 4}), true, 1, 4},
        {"first and last", base, changed({0, h - 1}), true, 0, h - 1},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> shown = c.shown;
        int top = -1, bottom = -1;
        EXPECT_EQ(page_take_changed_rows(shown, c.page.data(), w, h, &top, &bottom), c.any)
            << c.what;
        if (c.any) {
            EXPECT_EQ(top, c.top) << c.what;
            EXPECT_EQ(bottom, c.bottom) << c.what;
        }
        EXPECT_EQ(shown, c.page) << c.what << ": the copy is brought up to date";
    }
}

// Only the rows looked at are compared (the rows drawn on since the last picture); a copy
// that does not fit still gives the whole page.
TEST(PageScale, TakeChangedRowsLooksWhereItIsTold) {
    const int w = 19, h = 8;  // a row longer than the blocks compared at once
    const std::vector<uint32_t> base = random_page(w, h, 5);
    std::vector<uint32_t> page = base;
    page[size_t(2) * w + 18] ^= 1;  // the last pixel of row 2
    page[size_t(6) * w + 0] ^= 1;   // the first of row 6
    const struct {
        const char* what;
        std::vector<uint32_t> shown;
        int look_top, look_bottom;
        bool any;
        int top, bottom;
    } cases[] = {
        {"the whole page", base, 0, h - 1, true, 2, 6},
        {"rows 3 to 5, unchanged", base, 3, 5, false, 0, 0},
        {"rows 0 to 4", base, 0, 4, true, 2, 2},
        {"rows 5 to 99, clipped", base, 5, 99, true, 6, 6},
        {"none", base, h, -1, false, 0, 0},
        {"no copy yet", {}, 3, 5, true, 0, h - 1},
    };
    for (const auto& c : cases) {
        std::vector<uint32_t> shown = c.shown;
        int top = -1, bottom = -1;
        EXPECT_EQ(page_take_changed_rows(shown, page.data(), w, h, &top, &bottom, c.look_top,
                                         c.look_bottom),
                  c.any)
            << c.what;
        if (c.any) {
            EXPECT_EQ(top, c.top) << c.what;
            EXPECT_EQ(bottom, c.bottom) << c.what;
        }
    }
}
