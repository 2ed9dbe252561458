// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/bmp.h"
#include "platform/files.h"
#include "tests/test_support.h"

namespace {

std::string le16(uint32_t v) {
    return {char(v & 0xFF), char((v >> 8) & 0xFF)};
}
std::string le32(uint32_t v) {
    return le16(v & 0xFFFF) + le16(v >> 16);
}

struct BmpLayout {
    uint32_t header_size = 40;
    int32_t width = 2;
    int32_t height = 2;
    uint32_t bpp = 24;
    uint32_t compression = 0;
    uint32_t planes = 1;
    uint32_t colours_used = 0;
    std::string header_masks;  // written at header offset 40 (v2 and later headers)
    std::string extra;         // after the header: masks and/or colour table
    std::string pixels;        // stored rows, padding included
};

// A BMP file as a writer would produce it: header, `extra`, then the pixels.
std::string make_bmp(const BmpLayout& s) {
    std::string header;
    if (s.header_size == 12) {
        header = le32(12) + le16(uint32_t(s.width)) + le16(uint32_t(s.height)) + le16(s.planes) +
                 le16(s.bpp);
    } else {
        header = le32(s.header_size) + le32(uint32_t(s.width)) + le32(uint32_t(s.height)) +
                 le16(s.planes) + le16(s.bpp);
        if (s.header_size >= 20) header += le32(s.compression);
        if (s.header_size >= 36) header += le32(0) + le32(0) + le32(0) + le32(s.colours_used);
        if (s.header_size >= 52 && !s.header_masks.empty()) {
            header.resize(40, '\0');
            header += s.header_masks;
        }
        header.resize(s.header_size, '\0');
    }
    const std::string body = header + s.extra;
    return "BM" + le32(uint32_t(14 + body.size() + s.pixels.size())) + le32(0) +
           le32(uint32_t(14 + body.size())) + body + s.pixels;
}

// Overwrites a 32-bit field of a made file, to break it in one place.
std::string patch32(std::string file, size_t at, uint32_t value) {
    file.replace(at, 4, le32(value));
    return file;
}

bool decode(const std::string& file, Image& image) {
    return bmp_decode_into(reinterpret_cast<const uint8_t*>(file.data()), file.size(), image);
}

std::vector<uint32_t> corners(const Image& image) {
    return {image.at(0, 0), image.at(1, 0), image.at(0, 1), image.at(1, 1)};
}

constexpr uint32_t RED = 0xFFFF0000u, GREEN = 0xFF00FF00u, BLUE = 0xFF0000FFu, WHITE = 0xFFFFFFFFu,
                   BLACK = 0xFF000000u;
// 24-bit rows of the 2 x 2 picture red green / blue white, 2 bytes padding each.
const std::string ROW_TOP_24 = std::string("\0\0\xFF\0\xFF\0\0\0", 8);
const std::string ROW_BOTTOM_24 = std::string("\xFF\0\0\xFF\xFF\xFF\0\0", 8);
const std::string PALETTE4 =
    le32(0xFF0000) + le32(0x00FF00) + le32(0x0000FF) + le32(0xFFFFFF);  // 0 red .. 3 white

}  // namespace

// Every supported layout of the same picture: red green on top, blue white below.
TEST(Bmp, DecodesEverySupportedFormat) {
    BmpLayout b24;
    b24.pixels = ROW_BOTTOM_24 + ROW_TOP_24;

    BmpLayout top_down = b24;
    top_down.height = -2;
    top_down.pixels = ROW_TOP_24 + ROW_BOTTOM_24;

    BmpLayout core24 = b24;
    core24.header_size = 12;

    BmpLayout short16 = b24;  // the 16-byte variant of the information header
    short16.header_size = 16;

    BmpLayout v5 = b24;
    v5.header_size = 124;

    BmpLayout b32;
    b32.bpp = 32;
    b32.pixels = le32(0x0000FF) + le32(0xFFFFFF) + le32(0xFF0000) + le32(0x00FF00);

    BmpLayout b16;  // 5-5-5
    b16.bpp = 16;
    b16.pixels = le16(0x001F) + le16(0x7FFF) + le16(0x7C00) + le16(0x03E0);

    BmpLayout b16_565;  // bit fields after a 40-byte header
    b16_565.bpp = 16;
    b16_565.compression = 3;
    b16_565.extra = le32(0xF800) + le32(0x07E0) + le32(0x001F);
    b16_565.pixels = le16(0x001F) + le16(0xFFFF) + le16(0xF800) + le16(0x07E0);

    BmpLayout v4_fields;  // bit fields inside a v4 header, channels in an unusual order
    v4_fields.header_size = 108;
    v4_fields.bpp = 32;
    v4_fields.compression = 3;
    v4_fields.header_masks = le32(0x000000FF) + le32(0x0000FF00) + le32(0x00FF0000);
    v4_fields.pixels = le32(0xFF0000) + le32(0xFFFFFF) + le32(0x0000FF) + le32(0x00FF00);

    BmpLayout v3_fields = v4_fields;  // 56-byte header: masks inside too
    v3_fields.header_size = 56;

    BmpLayout p8;
    p8.bpp = 8;
    p8.extra = PALETTE4;
    p8.colours_used = 4;
    p8.pixels = std::string("\x02\x03\0\0\x00\x01\0\0", 8);

    BmpLayout p4;
    p4.bpp = 4;
    p4.extra = PALETTE4;
    p4.pixels = std::string("\x23\0\0\0\x01\0\0\0", 8);

    BmpLayout p1;  // 0 red, 1 green; bottom row "1 0", top row "0 1"
    p1.bpp = 1;
    p1.extra = le32(0xFF0000) + le32(0x00FF00);
    p1.pixels = std::string("\x80\0\0\0\x40\0\0\0", 8);

    BmpLayout core8;  // core headers have 3-byte colour table entries
    core8.header_size = 12;
    core8.bpp = 8;
    core8.extra = std::string("\0\0\xFF\0\xFF\0\xFF\0\0\xFF\xFF\xFF", 12);
    core8.pixels = p8.pixels;

    struct Case {
        const char* name;
        BmpLayout layout;
        std::vector<uint32_t> want;
    } cases[] = {
        {"24 bit", b24, {RED, GREEN, BLUE, WHITE}},
        {"24 bit top-down", top_down, {RED, GREEN, BLUE, WHITE}},
        {"core 24 bit", core24, {RED, GREEN, BLUE, WHITE}},
        {"16-byte header", short16, {RED, GREEN, BLUE, WHITE}},
        {"v5 header", v5, {RED, GREEN, BLUE, WHITE}},
        {"32 bit", b32, {RED, GREEN, BLUE, WHITE}},
        {"16 bit 5-5-5", b16, {RED, GREEN, BLUE, WHITE}},
        {"16 bit 5-6-5 fields", b16_565, {RED, GREEN, BLUE, WHITE}},
        {"v4 fields", v4_fields, {RED, GREEN, BLUE, WHITE}},
        {"v3 fields", v3_fields, {RED, GREEN, BLUE, WHITE}},
        {"8 bit", p8, {RED, GREEN, BLUE, WHITE}},
        {"4 bit", p4, {RED, GREEN, BLUE, WHITE}},
        {"1 bit", p1, {RED, GREEN, GREEN, RED}},
        {"core 8 bit", core8, {RED, GREEN, BLUE, WHITE}},
    };
    for (const Case& c : cases) {
        Image image = image_create(2, 2, 0x12345678u);
        EXPECT_TRUE(decode(make_bmp(c.layout), image)) << c.name;
        EXPECT_EQ(corners(image), c.want) << c.name;
    }
}

// Indices beyond a short colour table, or beyond the end of the file, are black.
TEST(Bmp, MissingColourTableEntriesAreBlack) {
    BmpLayout used2;
    used2.bpp = 8;
    used2.colours_used = 2;
    used2.extra = PALETTE4;
    used2.pixels = std::string("\x02\x01\0\0\x00\x05\0\0", 8);
    Image image = image_create(2, 2, 0);
    ASSERT_TRUE(decode(make_bmp(used2), image));
    EXPECT_EQ(corners(image), (std::vector<uint32_t>{RED, BLACK, BLACK, GREEN}));

    // No colour table at all: the pixel data starts right after the header.
    BmpLayout none = used2;
    none.colours_used = 0;
    none.extra.clear();
    image = image_create(2, 2, 0);
    ASSERT_TRUE(decode(make_bmp(none), image));
    EXPECT_EQ(corners(image), (std::vector<uint32_t>{BLACK, BLACK, BLACK, BLACK}));

    // A 1x1 file with one colour table entry whose pixel offset points back into the header
    // (at the bits-per-pixel field, so the index is 8): that entry lies past the buffer's end.
    BmpLayout tail;
    tail.width = 1;
    tail.height = 1;
    tail.bpp = 8;
    tail.extra = le32(0x00FF00);
    image = image_create(1, 1, 0);
    ASSERT_TRUE(decode(patch32(make_bmp(tail), 10, 28), image));
    EXPECT_EQ(image.at(0, 0), BLACK);
}

TEST(Bmp, BrokenFilesFailAndLeaveTheImageAlone) {
    BmpLayout good;
    good.pixels = ROW_BOTTOM_24 + ROW_TOP_24;
    auto with = [&](auto change) {
        BmpLayout s = good;
        change(s);
        return make_bmp(s);
    };
    std::string not_bm = make_bmp(good);
    not_bm[0] = 'X';
    std::string truncated = make_bmp(good);
    truncated.resize(truncated.size() - 3);  // into the last row's pixels
    std::string header_cut = make_bmp(good).substr(0, 30);
    const std::string offset_past_end = patch32(make_bmp(good), 10, 1u << 31);
    std::string masks_missing = with([](BmpLayout& s) {
        s.bpp = 32;
        s.compression = 3;
        s.pixels.clear();
    });
    masks_missing.resize(54 + 8);

    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"signature", not_bm},
        {"planes 2", with([](BmpLayout& s) { s.planes = 2; })},
        {"width 0", with([](BmpLayout& s) { s.width = 0; })},
        {"width negative", with([](BmpLayout& s) { s.width = -2; })},
        {"height 0", with([](BmpLayout& s) { s.height = 0; })},
        {"RLE8", with([](BmpLayout& s) { s.compression = 1; })},
        {"RLE4", with([](BmpLayout& s) { s.compression = 2; })},
        {"compression 4", with([](BmpLayout& s) { s.compression = 4; })},
        {"fields on 24 bit", with([](BmpLayout& s) { s.compression = 3; })},
        {"2 bits per pixel", with([](BmpLayout& s) { s.bpp = 2; })},
        {"header size 13", with([](BmpLayout& s) { s.header_size = 13; })},
        {"header size past end", patch32(make_bmp(good), 14, 4000)},
        {"truncated pixels", truncated},
        {"header cut", header_cut},
        {"pixel offset past end", offset_past_end},
        {"masks missing", masks_missing},
        {"width 2^31-1", with([](BmpLayout& s) { s.width = INT32_MAX; })},
        {"height 2^31-1", with([](BmpLayout& s) { s.height = INT32_MAX; })},
        {"height -2^31", with([](BmpLayout& s) { s.height = INT32_MIN; })},
        {"empty", ""},
        {"just BM", "BM"},
    };
    for (const Case& c : cases) {
        Image image = image_create(2, 2, 0x12345678u);
        EXPECT_FALSE(decode(c.file, image)) << c.name;
        EXPECT_EQ(corners(image), std::vector<uint32_t>(4, 0x12345678u)) << c.name;
    }
}

// The image keeps its size: a larger file is cut off, a smaller one fills the top-left only.
TEST(Bmp, PictureGoesIntoTheTopLeftOfTheImage) {
    BmpLayout big;  // 3 x 3, bottom-up; pixel (x, y) has blue x and green y
    big.width = 3;
    big.height = 3;
    for (int y = 2; y >= 0; --y) {
        for (int x = 0; x < 3; ++x) big.pixels += std::string{char(x), char(y), 0};
        big.pixels += std::string(3, '\0');
    }
    Image small = image_create(2, 2, 0);
    ASSERT_TRUE(decode(make_bmp(big), small));
    EXPECT_EQ(small.width, 2);
    EXPECT_EQ(small.height, 2);
    EXPECT_EQ(corners(small),
              (std::vector<uint32_t>{0xFF000000u, 0xFF000001u, 0xFF000100u, 0xFF000101u}));

    Image large = image_create(4, 5, 0);
    ASSERT_TRUE(decode(make_bmp(big), large));
    EXPECT_EQ(large.width, 4);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint32_t want = x < 3 && y < 3 ? 0xFF000000u | uint32_t(y) << 8 | uint32_t(x) : 0;
            EXPECT_EQ(large.at(x, y), want) << x << "," << y;
        }
}

TEST(Bmp, LoadFromFileAndWarnOnceForMissingOrBrokenOnes) {
    reset_all();
    const std::string root = make_game_folder();
    Image image = image_create(2, 2, 0);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(image_load_bmp("Sprites\\missing.bmp", image));
    EXPECT_FALSE(image_load_bmp("Sprites\\missing.bmp", image));
    const std::string missing = testing::internal::GetCapturedStderr();
    EXPECT_NE(missing.find("Sprites\\missing.bmp"), std::string::npos);
    EXPECT_EQ(missing.find("missing.bmp"), missing.rfind("missing.bmp")) << "warned twice";
    EXPECT_EQ(corners(image), std::vector<uint32_t>(4, 0u));

    BmpLayout good;
    good.pixels = ROW_BOTTOM_24 + ROW_TOP_24;
    write_file(root + "/Sprites/good.bmp", make_bmp(good));
    write_file(root + "/Sprites/bad.bmp", "BMgarbage");
    std::string probe;
    if (!read_host_file(map_path("Sprites\\good.bmp"), probe, 1000))
        GTEST_SKIP() << "reading host files is not available yet";
    EXPECT_TRUE(image_load_bmp("Sprites\\good.bmp", image));
    EXPECT_EQ(corners(image), (std::vector<uint32_t>{RED, GREEN, BLUE, WHITE}));

    testing::internal::CaptureStderr();
    EXPECT_FALSE(image_load_bmp("Sprites\\bad.bmp", image));
    EXPECT_FALSE(image_load_bmp("Sprites\\bad.bmp", image));
    const std::string warnings = testing::internal::GetCapturedStderr();
    EXPECT_NE(warnings.find("Sprites\\bad.bmp"), std::string::npos);
    EXPECT_EQ(warnings.find("bad.bmp"), warnings.rfind("bad.bmp")) << "warned twice";
    EXPECT_EQ(corners(image), (std::vector<uint32_t>{RED, GREEN, BLUE, WHITE}));
}
