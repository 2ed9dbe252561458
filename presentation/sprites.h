// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The sprite set and the drawing of the view and the status line.
#pragma once
#include <cstdint>

#include "platform/screen.h"

// The 29 sprites in the order in which they are loaded.
enum SpriteId {
    SPR_ZK,
    SPR_WALL1,
    SPR_WALL2,
    SPR_STONE,
    SPR_STONE2,
    SPR_STONE3,
    SPR_STONE4,
    SPR_STONE5,
    SPR_STONE6,
    SPR_APPLE,
    SPR_BANANAS,
    SPR_SAND,
    SPR_EMPTY,
    SPR_MAN_RIGHT1,
    SPR_MAN_RIGHT2,
    SPR_MAN_LEFT1,
    SPR_MAN_LEFT2,
    SPR_MAN_STAND1,
    SPR_MAN_STAND2,
    SPR_MONSTER1,
    SPR_MONSTER2,
    SPR_DEAD,
    SPR_GAME_OVER,
    SPR_BLOCK,
    SPR_MARKER_ERASER,
    SPR_EXTRA_LIFE,
    SPR_SAND_FACE,
    SPR_DYNAMITE,
    SPR_EXPLOSION,
    SPRITE_COUNT
};

struct SpriteFile {
    const char* path;  // the game's path, with a backslash
    int32_t width, height;
};

constexpr SpriteFile SPRITE_FILES[SPRITE_COUNT] = {
    {"Sprites\\ZK.bmp", 100, 40},         {"Sprites\\mauer01.bmp", 40, 40},
    {"Sprites\\mauer02.bmp", 40, 40},     {"Sprites\\Stein.bmp", 40, 40},
    {"Sprites\\Stein2.bmp", 40, 40},      {"Sprites\\Stein3.bmp", 40, 40},
    {"Sprites\\Stein4.bmp", 40, 40},      {"Sprites\\Stein5.bmp", 40, 40},
    {"Sprites\\Stein6.bmp", 40, 40},      {"Sprites\\apfel.bmp", 40, 40},
    {"Sprites\\Bananen.bmp", 40, 40},     {"Sprites\\Sand.bmp", 40, 40},
    {"Sprites\\Schwarz.bmp", 40, 40},     {"Sprites\\Man01.bmp", 40, 40},
    {"Sprites\\Man02.bmp", 40, 40},       {"Sprites\\Man01L.bmp", 40, 40},
    {"Sprites\\Man02L.bmp", 40, 40},      {"Sprites\\Man03.bmp", 40, 40},
    {"Sprites\\Man04.bmp", 40, 40},       {"Sprites\\Monster1.bmp", 40, 40},
    {"Sprites\\Monster2.bmp", 40, 40},    {"Sprites\\Tot.bmp", 50, 60},
    {"Sprites\\Ende.bmp", 75, 58},        {"Sprites\\Vstein.bmp", 10, 10},
    {"Sprites\\VLoesch.bmp", 10, 200},    {"Sprites\\ExtraL.bmp", 40, 40},
    {"Sprites\\SandGesicht.bmp", 40, 40}, {"Sprites\\Dynamit.bmp", 40, 40},
    {"Sprites\\Explo.bmp", 40, 40},
};

// The sprite set: created once at start-up, never freed.
extern Image sprites[SPRITE_COUNT];

// Creates every image black with its size, then loads each file into it, in table order.
void load_sprites();
// The sprite of a tile code, or nullptr for a code that has none.
const Image* tile_sprite(int32_t code);
// The pixel position of grid cell (x, y) in the view, or false when the view does not show it.
bool view_cell_position(int64_t x, int64_t y, int32_t& px, int32_t& py);
// The monster picture of the current animation phase.
const Image& monster_image();
// Full redraw of the 20 x 14 view centred on the player and of the status line, in one lock.
void draw_view();
// The player's figure at (360, 280), by facing and animation phase; nothing unless playing.
void draw_player();
