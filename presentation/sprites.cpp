// Stand-in until the view lands.
#include "presentation/sprites.h"

Image sprites[SPRITE_COUNT];

void load_sprites() {
    for (int i = 0; i < SPRITE_COUNT; ++i)
        sprites[i] = image_create(SPRITE_FILES[i].width, SPRITE_FILES[i].height, 0);
}
const Image* tile_sprite(int32_t) { return nullptr; }
void draw_view() {}
void draw_player() {}
