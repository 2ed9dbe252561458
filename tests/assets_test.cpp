// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The shipped pictures and sounds: present, of the sizes and formats the game expects,
// and a game folder without them still runs (black sprites, sounds passed on to the host).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "platform/bmp.h"
#include "platform/files.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "presentation/sprites.h"
#include "tests/fake_host.h"
#include "tests/test_support.h"

namespace {

uint32_t le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + size_t(i)]);
    return v;
}

struct SoundFile {
    const char* path;
    double max_seconds;
};

// The frequent three are cut off by the next sound, so they must be over quickly.
constexpr SoundFile SOUND_FILES[] = {
    {"Wave\\ping.wav", 0.2},      {"Wave\\Autsch.wav", 0.8}, {"Wave\\mamf.wav", 0.2},
    {"Wave\\next.wav", 1.5},      {"Wave\\Mtot.wav", 2.5},   {"Wave\\Minus.wav", 0.2},
    {"Wave\\Explosion.wav", 1.0},
};

class Assets : public ::testing::Test {
protected:
    void SetUp() override { reset_all(); }
    void TearDown() override { set_game_root(""); }
};

// Every sprite is an uncompressed 24-bit BMP of exactly its size, and the game's loader
// reads it into its image pixel for pixel as the file holds it (rows bottom-up).
TEST_F(Assets, EverySpriteIsA24BitBmpOfItsSizeAndLoads) {
    for (const SpriteFile& f : SPRITE_FILES) {
        SCOPED_TRACE(f.path);
        const std::string bytes = read_file(map_path(f.path));
        ASSERT_GE(bytes.size(), 54u) << "missing or short";
        ASSERT_EQ(bytes.substr(0, 2), "BM");
        EXPECT_EQ(le(bytes, 14, 4), 40u);  // BITMAPINFOHEADER
        const int32_t w = int32_t(le(bytes, 18, 4)), h = int32_t(le(bytes, 22, 4));
        EXPECT_EQ(w, f.width);
        EXPECT_EQ(h, f.height);  // positive: bottom-up
        EXPECT_EQ(le(bytes, 28, 2), 24u);
        EXPECT_EQ(le(bytes, 30, 4), 0u);  // uncompressed
        const size_t offset = le(bytes, 10, 4);
        const size_t row = (size_t(f.width) * 3 + 3) & ~size_t(3);
        ASSERT_GE(bytes.size(), offset + row * size_t(f.height));

        Image image = image_create(f.width, f.height, 0);
        ASSERT_TRUE(image_load_bmp(f.path, image));
        ASSERT_EQ(image.width, f.width);
        ASSERT_EQ(image.height, f.height);
        int mismatches = 0;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const size_t at = offset + size_t(f.height - 1 - y) * row + size_t(x) * 3;
                const uint32_t rgb = le(bytes, at, 3);
                if ((image.at(x, y) & 0x00FFFFFFu) != rgb) ++mismatches;
            }
        EXPECT_EQ(mismatches, 0);
    }
}

// Pictures that must be plain black: the empty cell and the marker eraser.
TEST_F(Assets, EmptyCellAndMarkerEraserAreBlack) {
    for (const int id : {SPR_EMPTY, SPR_MARKER_ERASER}) {
        const SpriteFile& f = SPRITE_FILES[id];
        Image image = image_create(f.width, f.height, 0xFFFFFFFFu);
        ASSERT_TRUE(image_load_bmp(f.path, image)) << f.path;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                ASSERT_EQ(image.at(x, y) & 0x00FFFFFFu, 0u) << f.path << " at " << x << "," << y;
    }
}

Image load_sprite(int id) {
    Image image = image_create(SPRITE_FILES[id].width, SPRITE_FILES[id].height, 0);
    EXPECT_TRUE(image_load_bmp(SPRITE_FILES[id].path, image)) << SPRITE_FILES[id].path;
    return image;
}

int differing_pixels(const Image& a, const Image& b, bool mirror) {
    int n = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if ((a.at(x, y) ^ b.at(mirror ? a.width - 1 - x : x, y)) & 0x00FFFFFFu) ++n;
    return n;
}

// The figure facing left is the one facing right, mirrored; and the two frames of every
// animated pair differ enough to be seen as motion.
TEST_F(Assets, LeftFramesMirrorRightFramesAndFramePairsDiffer) {
    EXPECT_EQ(differing_pixels(load_sprite(SPR_MAN_RIGHT1), load_sprite(SPR_MAN_LEFT1), true), 0);
    EXPECT_EQ(differing_pixels(load_sprite(SPR_MAN_RIGHT2), load_sprite(SPR_MAN_LEFT2), true), 0);
    const int pairs[][2] = {{SPR_MAN_RIGHT1, SPR_MAN_RIGHT2},
                            {SPR_MAN_STAND1, SPR_MAN_STAND2},
                            {SPR_MONSTER1, SPR_MONSTER2}};
    for (const auto& p : pairs)
        EXPECT_GT(differing_pixels(load_sprite(p[0]), load_sprite(p[1]), false), 40 * 40 / 20)
            << SPRITE_FILES[p[0]].path;
}

// Every sound is a RIFF/WAVE file of 16-bit PCM that the frequent-sound rate limit and the
// life-loss pause leave room for.
TEST_F(Assets, EverySoundIsShort16BitPcm) {
    for (const SoundFile& s : SOUND_FILES) {
        SCOPED_TRACE(s.path);
        const std::string b = read_file(map_path(s.path));
        ASSERT_GE(b.size(), 44u) << "missing or short";
        ASSERT_EQ(b.substr(0, 4), "RIFF");
        ASSERT_EQ(b.substr(8, 4), "WAVE");
        uint32_t channels = 0, rate = 0, bits = 0, format = 0, data_bytes = 0;
        bool have_fmt = false, have_data = false;
        for (size_t at = 12; at + 8 <= b.size();) {
            const std::string id = b.substr(at, 4);
            const uint32_t len = le(b, at + 4, 4);
            if (id == "fmt " && len >= 16 && at + 8 + 16 <= b.size()) {
                format = le(b, at + 8, 2);
                channels = le(b, at + 10, 2);
                rate = le(b, at + 12, 4);
                bits = le(b, at + 22, 2);
                have_fmt = true;
            } else if (id == "data") {
                data_bytes = len;
                have_data = at + 8 + size_t(len) <= b.size();
            }
            at += 8 + size_t(len) + (len & 1);
        }
        ASSERT_TRUE(have_fmt);
        ASSERT_TRUE(have_data) << "no data chunk, or one longer than the file";
        EXPECT_EQ(format, 1u);  // PCM
        EXPECT_EQ(bits, 16u);
        EXPECT_EQ(channels, 1u);
        EXPECT_TRUE(rate == 22050 || rate == 44100) << rate;
        ASSERT_GT(rate, 0u);
        ASSERT_GT(data_bytes, 0u);
        EXPECT_LT(double(data_bytes) / (rate * 2.0), s.max_seconds);
    }
}

// A game folder with missing or broken pictures and sounds: the game carries on quietly.
TEST_F(Assets, MissingOrBrokenFilesGiveBlackSpritesAndStillReachTheHost) {
    const std::string apple_bmp = read_file(map_path(SPRITE_FILES[SPR_APPLE].path));
    ASSERT_FALSE(apple_bmp.empty());
    enum Content { MISSING, GARBAGE, CUT_SHORT, WHOLE };
    const struct {
        const char* name;
        Content apple;  // what Sprites/apfel.bmp holds; every other sprite is missing
    } cases[] = {
        {"missing", MISSING},
        {"garbage", GARBAGE},
        {"cut short after its headers", CUT_SHORT},
        {"present", WHOLE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reset_all();
        const std::string root = make_game_folder();
        const std::string apple_path = root + "/Sprites/apfel.bmp";
        if (c.apple == GARBAGE) write_file(apple_path, "BM not a picture");
        if (c.apple == CUT_SHORT) write_file(apple_path, apple_bmp.substr(0, 60));
        if (c.apple == WHOLE) write_file(apple_path, apple_bmp);

        load_sprites();
        for (int id = 0; id < SPRITE_COUNT; ++id) {
            const Image& img = sprites[id];
            ASSERT_EQ(img.width, SPRITE_FILES[id].width) << SPRITE_FILES[id].path;
            ASSERT_EQ(img.height, SPRITE_FILES[id].height) << SPRITE_FILES[id].path;
            bool black = true;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x)
                    if (img.at(x, y) & 0x00FFFFFFu) black = false;
            EXPECT_EQ(black, !(c.apple == WHOLE && id == SPR_APPLE)) << SPRITE_FILES[id].path;
        }
    }

    // The folder has no sound files: each is still handed to the host (the real one stays
    // silent or beeps, as the system does), and nothing else happens.
    for (const SoundFile& s : SOUND_FILES) sound_play(s.path);
    const auto names = fake_host::sound_names();
    ASSERT_EQ(names.size(), std::size(SOUND_FILES));
    for (size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(names[i], map_path(SOUND_FILES[i].path));
        EXPECT_NE(names[i].find("/Wave/"), std::string::npos) << names[i];
    }
}

}  // namespace
