// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// Reads pixels from an XWD screenshot (xwd -root -out FILE), for the end-to-end tests.
//   xwd_pixel FILE                      prints the picture's width and height
//   xwd_pixel FILE X Y                  prints the colour at (X, Y) as RRGGBB
//   xwd_pixel FILE X Y W H RRGGBB       exit 0 if every pixel of the rectangle has that
//                                       colour; else prints how many differ and the first
//   xwd_pixel FILE X Y W H count RRGGBB prints how many pixels of the rectangle have it
//   xwd_pixel FILE X Y bmp BMPFILE      exit 0 if the picture shows the BMP file (24/32-bit,
//                                       uncompressed) pixel for pixel with its top-left
//                                       corner at (X, Y); else prints how many differ
//   xwd_pixel FILE X Y text TEXT        exit 0 if the 8 x 16 character cells from (X, Y) on
//                                       show TEXT (code page 437 bytes) in the game's font,
//                                       white on black; else prints how many pixels differ
//   xwd_pixel FILE X Y W H page REF     exit 0 if the rectangle shows the whole of the XWD
//                                       picture REF (a page as shown at scale 1) the way the
//                                       game lays out and scales a page for an output of
//                                       W x H, black borders included; else prints how many
//                                       pixels differ
//   xwd_pixel FILE scaled PAGE          exit 0 if the picture is the page of the XWD file PAGE
//                                       (a screenshot at scale 1) as the hosts show it on a
//                                       screen of the picture's size (placed and scaled
//                                       sharp-bilinear by platform/page_scale, black around);
//                                       else prints how many pixels differ and by how much
// Exit code 2 for a file that is not a readable 24/32-bit XWD or a rectangle off the picture
// (or a BMP file this reader does not take).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/page_scale.h"
#include "platform/text.h"

namespace {

struct Picture {
    uint32_t width = 0, height = 0, bytes_per_line = 0, bits_per_pixel = 0;
    bool msb_first = false;
    uint32_t red_mask = 0, green_mask = 0, blue_mask = 0;
    std::vector<uint8_t> data;  // pixel rows only
};

uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}

int fail(const char* why) {
    std::fprintf(stderr, "xwd_pixel: %s\n", why);
    return 2;
}

bool load(const char* path, Picture& p) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (file.size() < 100) return false;
    const uint32_t header_size = be32(file, 0);
    if (be32(file, 4) != 7 || be32(file, 8) != 2) return false;  // version 7, ZPixmap
    p.width = be32(file, 16);
    p.height = be32(file, 20);
    p.msb_first = be32(file, 28) != 0;
    p.bits_per_pixel = be32(file, 44);
    p.bytes_per_line = be32(file, 48);
    p.red_mask = be32(file, 56);
    p.green_mask = be32(file, 60);
    p.blue_mask = be32(file, 64);
    const uint64_t colours = be32(file, 76);
    if (p.bits_per_pixel != 32 && p.bits_per_pixel != 24 && p.bits_per_pixel != 16) return false;
    if (uint64_t(p.width) * (p.bits_per_pixel / 8) > p.bytes_per_line) return false;
    const uint64_t start = uint64_t(header_size) + colours * 12;
    const uint64_t size = uint64_t(p.bytes_per_line) * p.height;
    if (start + size > file.size()) return false;
    p.data.assign(file.begin() + long(start), file.begin() + long(start + size));
    return true;
}

int shift_of(uint32_t mask) {
    int s = 0;
    while (mask && !(mask & 1u)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

uint32_t rgb_at(const Picture& p, uint32_t x, uint32_t y) {
    const int bytes = int(p.bits_per_pixel / 8);
    const uint8_t* at = p.data.data() + size_t(y) * p.bytes_per_line + size_t(x) * size_t(bytes);
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(at[i]) << (8 * (p.msb_first ? bytes - 1 - i : i));
    // Channels of fewer bits (a depth-16 screen) are stretched to 0..255.
    const auto channel = [v](uint32_t mask) {
        const uint32_t max = mask >> shift_of(mask);
        return max == 0 ? 0u : ((v & mask) >> shift_of(mask)) * 255u / max;
    };
    return channel(p.red_mask) << 16 | channel(p.green_mask) << 8 | channel(p.blue_mask);
}

// A BMP file read on its own, independently of the game's decoder, so that a decoding
// fault in the game shows up as a difference. Pixels as RRGGBB, rows from the top.
struct Bitmap {
    long width = 0, height = 0;
    std::vector<uint32_t> pixels;
};

uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + size_t(i)];
    return v;
}

bool load_bmp(const char* path, Bitmap& bmp) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M') return false;
    const uint32_t offset = le(file, 10, 4);
    const long width = long(int32_t(le(file, 18, 4)));
    const long signed_height = long(int32_t(le(file, 22, 4)));
    const uint32_t bits = le(file, 28, 2);
    const uint32_t compression = le(file, 30, 4);
    if ((bits != 24 && bits != 32) || compression != 0) return false;
    const long height = signed_height < 0 ? -signed_height : signed_height;
    if (width < 1 || height < 1 || width > 4096 || height > 4096) return false;
    const size_t stride = (size_t(width) * bits + 31) / 32 * 4;
    if (uint64_t(offset) + uint64_t(stride) * uint64_t(height) > file.size()) return false;
    bmp.width = width;
    bmp.height = height;
    bmp.pixels.resize(size_t(width * height));
    for (long row = 0; row < height; ++row) {
        const long y = signed_height < 0 ? row : height - 1 - row;  // bottom-up unless negative
        for (long x = 0; x < width; ++x) {
            const size_t at = offset + size_t(row) * stride + size_t(x) * (bits / 8);
            bmp.pixels[size_t(y * width + x)] = le(file, at, 3);  // B, G, R
        }
    }
    return true;
}

// Compares the picture from (x, y) on with the expected pixels (w x h, rows from the top).
int compare(const Picture& p, long x, long y, long w, long h, const std::vector<uint32_t>& want) {
    if (x < 0 || y < 0 || x + w > long(p.width) || y + h > long(p.height))
        return fail("rectangle outside the picture");
    long differing = 0, first_x = -1, first_y = -1;
    uint32_t got = 0, wanted = 0;
    for (long j = 0; j < h; ++j)
        for (long i = 0; i < w; ++i) {
            const uint32_t c = rgb_at(p, uint32_t(x + i), uint32_t(y + j));
            const uint32_t e = want[size_t(j * w + i)];
            if (c != e && differing++ == 0) {
                first_x = x + i;
                first_y = y + j;
                got = c;
                wanted = e;
            }
        }
    if (differing == 0) return 0;
    std::printf("%ld pixels differ, first at (%ld, %ld): %06X, want %06X\n", differing, first_x,
                first_y, got, wanted);
    return 1;
}

// The pixels of a text in the game's font: white on black, one 8 x 16 cell per byte.
std::vector<uint32_t> text_pixels(const std::string& text) {
    const long w = long(text.size()) * 8;
    std::vector<uint32_t> out(size_t(w * 16));
    for (size_t k = 0; k < text.size(); ++k) {
        const uint8_t* glyph = font_glyph(uint8_t(text[k]));
        for (long row = 0; row < 16; ++row)
            for (long col = 0; col < 8; ++col)
                out[size_t(row * w + long(k) * 8 + col)] =
                    (glyph[row] & (0x80 >> col)) ? 0xFFFFFFu : 0u;
    }
    return out;
}

// The picture `page` as the game shows a page on an output of w x h pixels.
std::vector<uint32_t> page_pixels(const Picture& page, long w, long h) {
    std::vector<uint32_t> pixels(size_t(page.width) * page.height);
    for (uint32_t y = 0; y < page.height; ++y)
        for (uint32_t x = 0; x < page.width; ++x)
            pixels[size_t(y) * page.width + x] = rgb_at(page, x, y);
    PageScaler scaler;
    page_scaler_setup(scaler, int(w), int(h), int(page.width), int(page.height));
    std::vector<uint32_t> out(size_t(w * h), 0);
    page_scale_rows(scaler, pixels.data(), 0, int(h), reinterpret_cast<uint8_t*>(out.data()),
                    size_t(w) * sizeof(uint32_t));
    for (uint32_t& c : out) c &= 0xFFFFFFu;
    return out;
}

// The largest difference of one colour channel between the picture and the expected pixels.
int largest_difference(const Picture& p, const std::vector<uint32_t>& want) {
    int largest = 0;
    for (uint32_t y = 0; y < p.height; ++y)
        for (uint32_t x = 0; x < p.width; ++x) {
            const uint32_t a = rgb_at(p, x, y), b = want[size_t(y) * p.width + x];
            for (int s = 0; s < 24; s += 8)
                largest = std::max(largest, std::abs(int(a >> s & 255) - int(b >> s & 255)));
        }
    return largest;
}

bool number(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end != text && *end == '\0';
}

bool colour(const char* text, uint32_t& out) {
    char* end = nullptr;
    const unsigned long v = std::strtoul(text, &end, 16);
    if (end == text || *end != '\0' || v > 0xFFFFFFul) return false;
    out = uint32_t(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return fail("usage: xwd_pixel FILE [X Y [W H [count] RRGGBB]]");
    Picture p;
    if (!load(argv[1], p)) return fail("not a 24/32-bit ZPixmap XWD file");
    if (argc == 2) {
        std::printf("%u %u\n", p.width, p.height);
        return 0;
    }
    if (argc == 4 && std::string(argv[2]) == "scaled") {
        Picture page;
        if (!load(argv[3], page)) return fail("the page is not a 24/32-bit ZPixmap XWD file");
        if (page.width < 1 || page.height < 1 || p.width > 16384 || p.height > 16384)
            return fail("sizes out of range");
        const std::vector<uint32_t> want = page_pixels(page, long(p.width), long(p.height));
        const int r = compare(p, 0, 0, long(p.width), long(p.height), want);
        if (r == 1)
            std::printf("largest difference of a channel: %d\n", largest_difference(p, want));
        return r;
    }
    long x, y, w = 1, h = 1;
    if (argc < 4 || !number(argv[2], x) || !number(argv[3], y)) return fail("bad position");
    if (argc == 6 && std::string(argv[4]) == "bmp") {
        Bitmap bmp;
        if (!load_bmp(argv[5], bmp)) return fail("not a 24/32-bit uncompressed BMP file");
        return compare(p, x, y, bmp.width, bmp.height, bmp.pixels);
    }
    if (argc == 6 && std::string(argv[4]) == "text") {
        const std::string text = argv[5];
        if (text.empty()) return fail("empty text");
        return compare(p, x, y, long(text.size()) * 8, 16, text_pixels(text));
    }
    if (argc >= 6 && (!number(argv[4], w) || !number(argv[5], h))) return fail("bad size");
    if (x < 0 || y < 0 || w < 1 || h < 1 || x + w > long(p.width) || y + h > long(p.height))
        return fail("rectangle outside the picture");
    if (argc == 4) {
        std::printf("%06X\n", rgb_at(p, uint32_t(x), uint32_t(y)));
        return 0;
    }
    if (argc == 8 && std::string(argv[6]) == "page") {
        Picture page;
        if (!load(argv[7], page)) return fail("the page is not a 24/32-bit ZPixmap XWD file");
        return compare(p, x, y, w, h, page_pixels(page, w, h));
    }
    const bool counting = argc == 8 && std::string(argv[6]) == "count";
    uint32_t want;
    if ((argc != 7 && !counting) || !colour(argv[argc - 1], want)) return fail("bad colour");
    if (!counting) return compare(p, x, y, w, h, std::vector<uint32_t>(size_t(w * h), want));
    long matching = 0;
    for (long j = y; j < y + h; ++j)
        for (long i = x; i < x + w; ++i)
            if (rgb_at(p, uint32_t(i), uint32_t(j)) == want) ++matching;
    std::printf("%ld\n", matching);
    return 0;
}
