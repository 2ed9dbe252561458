// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "presentation/sprites.h"

#include "platform/bmp.h"
#include "platform/text.h"
#include "world/world_state.h"

Image sprites[SPRITE_COUNT];

void load_sprites() {
    for (int i = 0; i < SPRITE_COUNT; ++i)
        sprites[i] = image_create(SPRITE_FILES[i].width, SPRITE_FILES[i].height, 0);
    // A file that cannot be loaded leaves its sprite black.
    for (int i = 0; i < SPRITE_COUNT; ++i) image_load_bmp(SPRITE_FILES[i].path, sprites[i]);
}

const Image* tile_sprite(int32_t code) {
    switch (code) {
        case TILE_EMPTY:
            return &sprites[SPR_EMPTY];
        case TILE_SAND:
            return &sprites[SPR_SAND];
        case TILE_WALL1:
            return &sprites[SPR_WALL1];
        case TILE_WALL2:
            return &sprites[SPR_WALL2];
        case TILE_STONE:
            return &sprites[SPR_STONE];
        case TILE_STONE2:
            return &sprites[SPR_STONE2];
        case TILE_STONE3:
            return &sprites[SPR_STONE3];
        case TILE_STONE4:
            return &sprites[SPR_STONE4];
        case TILE_STONE5:
            return &sprites[SPR_STONE5];
        case TILE_STONE6:
            return &sprites[SPR_STONE6];
        case TILE_DYNAMITE:
            return &sprites[SPR_DYNAMITE];
        case TILE_APPLE:
            return &sprites[SPR_APPLE];
        case TILE_BANANAS:
            return &sprites[SPR_BANANAS];
        case TILE_EXTRA_LIFE:
            return &sprites[SPR_EXTRA_LIFE];
        case TILE_SAND_FACE:
            return &sprites[SPR_SAND_FACE];
        default:
            return nullptr;  // TILE_OUTSIDE and unknown codes keep the old pixels
    }
}

// The view: grid columns player_x - 9 .. player_x + 10, rows player_y - 7 .. player_y + 6.
constexpr int32_t VIEW_LEFT = 9, VIEW_RIGHT = 10, VIEW_UP = 7, VIEW_DOWN = 6;
constexpr int32_t CELL = 40;

bool view_cell_position(int64_t x, int64_t y, int32_t& px, int32_t& py) {
    // The view's column i and row j, in 64 bits so that no position can overflow.
    const int64_t i = x - player_x + VIEW_LEFT, j = y - player_y + VIEW_UP;
    if (i < 0 || j < 0 || i > VIEW_LEFT + VIEW_RIGHT || j > VIEW_UP + VIEW_DOWN) return false;
    px = int32_t(i) * CELL;
    py = int32_t(j) * CELL;
    return true;
}

const Image& monster_image() {
    return sprites[anim_phase < 3 ? SPR_MONSTER1 : SPR_MONSTER2];
}

// The game's order is cell by cell: the tile, the player's figure, that cell's monsters.
// The figure is thus drawn again after every later cell and is the last thing on its
// square, also over a monster standing there. The cell squares do not overlap, so every
// tile first, then the monsters in table order, then the figure gives the same picture
// while drawing the figure once and looking only at monsters inside the view.
void draw_view() {
    screen_lock();
    // 64-bit so that no player position can overflow the window's bounds.
    const int64_t x0 = int64_t(player_x) - VIEW_LEFT, y0 = int64_t(player_y) - VIEW_UP;
    for (int32_t i = 0; i < VIEW_LEFT + 1 + VIEW_RIGHT; ++i) {
        for (int32_t j = 0; j < VIEW_UP + 1 + VIEW_DOWN; ++j) {
            const Image* tile = tile_sprite(grid_at(x0 + i, y0 + j));
            if (tile) draw_image(i * CELL, j * CELL, *tile);
        }
    }
    const Image& monster = monster_image();
    const int32_t count = monster_entries();
    for (int32_t k = 1; k <= count; ++k) {
        // Not only crushed monsters: none in row or column 0 is drawn.
        if (monster_x[k] <= 0 || monster_y[k] <= 0) continue;
        int32_t px, py;
        if (view_cell_position(monster_x[k], monster_y[k], px, py)) draw_image(px, py, monster);
    }
    draw_player();

    text_locate(36, 2);
    text_print("PUNKTE:", true);
    text_locate(36, 9);
    text_print_field("########", score);
    text_locate(36, 30);
    text_print("LEBEN:", true);
    text_locate(36, 37);
    text_print_field("##", lives);
    text_locate(36, 52);
    text_print("STUFE:", true);
    text_locate(36, 59);
    text_print_field("###", level);
    screen_unlock();
}

void draw_player() {
    if (game_state != 0) return;
    const bool first_frame = anim_phase < 3;
    SpriteId id;
    switch (player_facing) {
        case 0:
            id = first_frame ? SPR_MAN_RIGHT1 : SPR_MAN_RIGHT2;
            break;
        case 1:
            id = first_frame ? SPR_MAN_LEFT1 : SPR_MAN_LEFT2;
            break;
        case 2:
            id = first_frame ? SPR_MAN_STAND1 : SPR_MAN_STAND2;
            break;
        default:
            return;  // no figure for any other facing
    }
    draw_image(360, 280, sprites[id]);
}
