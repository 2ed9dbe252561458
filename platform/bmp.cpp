// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "platform/bmp.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "platform/files.h"

namespace {

uint32_t read_u16(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8;
}
uint32_t read_u32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// One colour channel given by a bit mask, widened or narrowed to 8 bits.
struct Channel {
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;
};

Channel make_channel(uint32_t mask) {
    Channel c;
    c.mask = mask;
    if (mask == 0) return c;
    while (!((mask >> c.shift) & 1)) ++c.shift;
    int top = 31;
    while (!((mask >> top) & 1)) --top;
    c.bits = top - c.shift + 1;
    return c;
}

uint32_t channel_value(const Channel& c, uint32_t pixel) {
    if (c.bits == 0) return 0;
    const uint64_t v = (pixel & c.mask) >> c.shift;
    if (c.bits >= 8) return uint32_t(v >> (c.bits - 8));
    return uint32_t(v * 255 / ((uint64_t(1) << c.bits) - 1));
}

struct Header {
    int64_t width = 0;
    int64_t height = 0;  // positive: bottom row first
    uint32_t bpp = 0;
    uint32_t compression = 0;
    size_t palette_start = 0;
    size_t palette_entry = 4;  // 3 for core headers
    size_t palette_count = 0;
    size_t pixel_start = 0;
    Channel red, green, blue;
};

bool read_header(const uint8_t* data, size_t size, Header& h) {
    if (size < 18 || data[0] != 'B' || data[1] != 'M') return false;
    const uint32_t header_size = read_u32(data + 14);
    if (header_size < 12 || (header_size > 12 && header_size < 16)) return false;
    if (header_size > size - 14) return false;
    uint32_t planes = 0;
    uint32_t colours_used = 0;
    if (header_size == 12) {
        h.width = read_u16(data + 18);
        h.height = read_u16(data + 20);
        planes = read_u16(data + 22);
        h.bpp = read_u16(data + 24);
        h.palette_entry = 3;
    } else {
        h.width = int32_t(read_u32(data + 18));
        h.height = int32_t(read_u32(data + 22));
        planes = read_u16(data + 26);
        h.bpp = read_u16(data + 28);
        if (header_size >= 20) h.compression = read_u32(data + 30);
        if (header_size >= 36) colours_used = read_u32(data + 46);
    }
    if (planes > 1 || h.width < 1 || h.height == 0) return false;
    if (h.compression != 0 && h.compression != 3) return false;
    switch (h.bpp) {
        case 1:
        case 4:
        case 8:
        case 24:
            if (h.compression != 0) return false;
            break;
        case 16:
        case 32:
            break;
        default:
            return false;
    }
    h.palette_start = 14 + size_t(header_size);
    if (h.compression == 3) {
        // Masks sit inside v2 and later headers, otherwise right after the header.
        size_t at = 14 + 40;
        if (header_size < 52) {
            at = h.palette_start;
            h.palette_start += 12;
        }
        if (at + 12 > size) return false;
        h.red = make_channel(read_u32(data + at));
        h.green = make_channel(read_u32(data + at + 4));
        h.blue = make_channel(read_u32(data + at + 8));
    } else if (h.bpp == 16) {
        h.red = make_channel(0x7C00);
        h.green = make_channel(0x03E0);
        h.blue = make_channel(0x001F);
    } else {
        h.red = make_channel(0xFF0000);
        h.green = make_channel(0x00FF00);
        h.blue = make_channel(0x0000FF);
    }
    if (h.bpp <= 8) {
        const size_t full = size_t(1) << h.bpp;
        h.palette_count = colours_used != 0 && colours_used < full ? colours_used : full;
    }
    h.pixel_start = read_u32(data + 10);
    return true;
}

// Palette entry i in screen format; entries missing from the file are black.
uint32_t palette_colour(const uint8_t* data, size_t size, const Header& h, uint32_t index) {
    if (index >= h.palette_count) return 0xFF000000u;
    // The table ends where the pixels start (unless the offset points back into the header).
    const size_t end = h.pixel_start >= h.palette_start ? std::min(h.pixel_start, size) : size;
    const size_t at = h.palette_start + size_t(index) * h.palette_entry;
    if (at > end || end - at < 3) return 0xFF000000u;
    return 0xFF000000u | uint32_t(data[at + 2]) << 16 | uint32_t(data[at + 1]) << 8 | data[at];
}

}  // namespace

bool bmp_decode_into(const uint8_t* data, size_t size, Image& image) {
    if (data == nullptr || !image_usable(image)) return false;
    Header h;
    if (!read_header(data, size, h)) return false;

    const bool top_down = h.height < 0;
    const int64_t rows_in_file = top_down ? -h.height : h.height;
    const uint64_t row_bytes = (uint64_t(h.width) * h.bpp + 7) / 8;
    const uint64_t stride = (uint64_t(h.width) * h.bpp + 31) / 32 * 4;
    // Every row's pixels must be present (the last row's padding may be missing).
    if (h.pixel_start > size) return false;
    const uint64_t room = size - h.pixel_start;
    if (uint64_t(rows_in_file - 1) > room / stride) return false;
    const uint64_t last_row = uint64_t(rows_in_file - 1) * stride;
    if (row_bytes > room - last_row) return false;

    const int32_t cols = int32_t(std::min<int64_t>(h.width, image.width));
    const int32_t rows = int32_t(std::min<int64_t>(rows_in_file, image.height));
    for (int32_t j = 0; j < rows; ++j) {
        const int64_t file_row = top_down ? j : rows_in_file - 1 - j;
        const uint8_t* row = data + h.pixel_start + size_t(file_row) * size_t(stride);
        for (int32_t i = 0; i < cols; ++i) {
            uint32_t colour;
            if (h.bpp <= 8) {
                const size_t bit = size_t(i) * h.bpp;
                const uint32_t index =
                    (row[bit / 8] >> (8 - h.bpp - bit % 8)) & ((1u << h.bpp) - 1);
                colour = palette_colour(data, size, h, index);
            } else if (h.bpp == 24) {
                const uint8_t* p = row + size_t(i) * 3;
                colour = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            } else {
                const uint32_t v =
                    h.bpp == 16 ? read_u16(row + size_t(i) * 2) : read_u32(row + size_t(i) * 4);
                colour = 0xFF000000u | channel_value(h.red, v) << 16 |
                         channel_value(h.green, v) << 8 | channel_value(h.blue, v);
            }
            image.at(i, j) = colour;
        }
    }
    return true;
}

bool image_load_bmp(const std::string& path, Image& image) {
    // Sprites are a few kilobytes; anything near this limit is not one of ours.
    constexpr size_t limit = size_t(64) << 20;
    std::string bytes;
    const bool read = read_host_file(map_path(path), bytes, limit);
    if (read &&
        bmp_decode_into(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), image))
        return true;
    // Sprites are loaded again and again (every test does): one warning per file is enough.
    static std::set<std::string> warned;
    if (warned.insert(path).second)
        std::fprintf(stderr, "graboglumps: cannot %s picture %s\n", read ? "decode" : "read",
                     path.c_str());
    return false;
}
