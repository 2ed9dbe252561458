// The level report's figures for the level being edited.
#include <string>

#include "editor/editor.h"
#include "editor/texts.h"
#include "world/world_state.h"

void editor_report(Editor& ed) {
    const LevelData& lv = ed.edit.level;
    int walls = 0, sand = 0, empty = 0, stones = 0, dynamite = 0, apples = 0, bananas = 0,
        lives = 0, faces = 0;
    for (int32_t code : lv.cells) {
        if (code == TILE_WALL1 || code == TILE_WALL2)
            ++walls;
        else if (code == TILE_SAND)
            ++sand;
        else if (code == TILE_EMPTY)
            ++empty;
        else if (code >= TILE_STONE && code < TILE_DYNAMITE)
            ++stones;
        else if (code == TILE_DYNAMITE)
            ++dynamite;
        else if (code == TILE_APPLE)
            ++apples;
        else if (code == TILE_BANANAS)
            ++bananas;
        else if (code == TILE_EXTRA_LIFE)
            ++lives;
        else if (code == TILE_SAND_FACE)
            ++faces;
    }
    ed.report_lines = {
        "BERICHT",
        "",
        "MAUERN " + std::to_string(walls) + "   SAND " + std::to_string(sand) + "   LEER " +
            std::to_string(empty) + "   STEINE " + std::to_string(stones),
        "DYNAMIT " + std::to_string(dynamite) + "   \x8EPFEL " + std::to_string(apples) +
            "   BANANEN " + std::to_string(bananas) + "   EXTRALEBEN " + std::to_string(lives),
        "SANDGESICHTER " + std::to_string(faces) + "   MONSTER " +
            std::to_string(lv.monster_count()),
        "",
        "WEITER MIT EINER TASTE ODER EINEM KLICK",
    };
    ed.report = true;
    ed.redraw = true;
}
