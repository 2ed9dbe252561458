// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

#include "editor/texts.h"

#include "editor/edit.h"
#include "world/world_state.h"

// The six stone codes share one case. Each is numbered by its distance from TILE_STONE plus one,
// so TILE_STONE itself is "STEIN 1". Any code not listed shows its number, such as "CODE 99".
std::string tile_name(int32_t code) {
    switch (code) {
        case TILE_EMPTY:
            return "LEER";
        case TILE_SAND:
            return "SAND";
        case TILE_WALL1:
            return "MAUER";
        case TILE_WALL2:
            return "MAUER 2";
        case TILE_STONE:
        case TILE_STONE2:
        case TILE_STONE3:
        case TILE_STONE4:
        case TILE_STONE5:
        case TILE_STONE6:
            return "STEIN " + std::to_string(code - TILE_STONE + 1);
        case TILE_DYNAMITE:
            return "DYNAMIT";
        case TILE_APPLE:
            return "APFEL";
        case TILE_BANANAS:
            return "BANANEN";
        case TILE_EXTRA_LIFE:
            return "EXTRALEBEN";
        case TILE_SAND_FACE:
            return "SANDGESICHT";
        default:
            return "CODE " + std::to_string(code);
    }
}

// Entries 0..PALETTE_TILE_COUNT-1 name the tile at that place in PALETTE_TILES. The two special
// entries are named here, and any other value gives "".
std::string palette_name(int entry) {
    if (entry >= 0 && entry < PALETTE_TILE_COUNT) return tile_name(PALETTE_TILES[entry]);
    if (entry == PALETTE_PLAYER) return "START DES SPIELERS";
    if (entry == PALETTE_MONSTER) return "MONSTER";
    return "";
}

namespace {

// The cell as "x,y", for example "12,5".
std::string cell(const LevelBreach& b) {
    return std::to_string(b.x) + "," + std::to_string(b.y);
}

}  // namespace

// The meaning of a and b depends on the kind. They are an item number or count for the item kinds,
// a monster number and a tile code for monster_not_empty, and a side for frame. Kinds not listed
// in the switch fall through to the bare cell.
std::string breach_text_de(const LevelBreach& b) {
    using K = LevelBreach;
    // The frame side is masked with & 3, so any value of a picks one of these four words and never
    // reads past the array.
    static const char* const SIDES[4] = {"LINKEN", "RECHTEN", "OBEREN", "UNTEREN"};
    switch (b.kind) {
        case K::item_empty:
            return "EINTRAG " + std::to_string(b.a) + " IST LEER: GILT ALS 0";
        case K::item_not_number:
            return "EINTRAG " + std::to_string(b.a) + " IST KEINE GANZE ZAHL: \"" + b.text + "\"";
        case K::items_unlisted:
            return "UND " + std::to_string(b.a) + " WEITERE EINTR\x8EGE, DIE KEINE ZAHLEN SIND";
        case K::header_too_short:
            return "NUR " + std::to_string(b.a) + " EINTR\x8EGE: DER KOPF BRAUCHT 5";
        case K::width_range:
            return "BREITE " + std::to_string(b.a) + " AUSSERHALB 1..550";
        case K::height_range:
            return "H\x99HE " + std::to_string(b.a) + " AUSSERHALB 1..550";
        case K::monsters_range:
            return std::to_string(b.a) +
                   " MONSTER: DAS SPIEL H\x8ELT H\x99"
                   "CHSTENS 21";
        case K::too_few_items:
            return "NUR " + std::to_string(b.a) + " VON " + std::to_string(b.b) +
                   " EINTR\x8EGEN: DIE FEHLENDEN GELTEN ALS 0";
        case K::too_many_items:
            return std::to_string(b.a) + " STATT " + std::to_string(b.b) +
                   " EINTR\x8EGEN: DER REST WIRD NICHT GELESEN";
        case K::unknown_code:
            return cell(b) + " UNBEKANNTER CODE " + std::to_string(b.a) + ": OHNE BILD";
        case K::no_collectible:
            return "NICHTS ZU SAMMELN: DIE STUFE IST SOFORT GESCHAFFT";
        case K::player_outside:
            return cell(b) + " START AUSSERHALB DER STUFE";
        case K::player_blocked:
            return cell(b) + " START AUF " + tile_name(int32_t(b.a)) + ": DAS SPIEL LEERT DAS FELD";
        case K::monster_outside:
            return cell(b) + " MONSTER " + std::to_string(b.a) + " AUSSERHALB DER STUFE";
        case K::monster_not_empty:
            return cell(b) + " MONSTER " + std::to_string(b.a) + " AUF " + tile_name(int32_t(b.b)) +
                   " STATT AUF LEER";
        case K::opening:
            return cell(b) + " OFFEN ZUM RAND: HIER GEHT ES AUS DER STUFE";
        case K::frame:
            return cell(b) + " SICHT ZEIGT DAS NICHTS HINTER DEM " + SIDES[b.a & 3] + " RAND";
        case K::falls_out:
            return cell(b) + " NICHTS DARUNTER: F\x8ELLT AUS DER STUFE";
        case K::floor_heavy:
            return cell(b) + " BODEN OHNE MAUER: HIER KANN ETWAS DURCHFALLEN";
        case K::floor_reachable:
            return cell(b) + " BODEN OHNE MAUER: HIER KANN DER SPIELER HINAUS";
    }
    return cell(b);
}

// Literals are split after a hex escape because the escape would otherwise take in following
// letters that are hex digits, such as B, C, E or F, and become a different character.
const char* const HELP_LINES[] = {
    "TASTEN UND MAUS DES EDITORS",
    "",
    "LINKE MAUSTASTE      MALT DAS GEW\x8EHLTE FELD (STIFT, LINIE ODER RECHTECK)",
    "RECHTE MAUSTASTE     NIMMT DAS FELD UNTER DEM ZEIGER IN DIE PALETTE",
    "MITTLERE MAUSTASTE   ZIEHT DIE ANSICHT",
    "MAUSRAD              SCHIEBT DIE ANSICHT (MIT UMSCHALT SEITW\x8ERTS)",
    "CURSORTASTEN         SCHIEBEN DIE ANSICHT",
    "\x9A"
    "BERSICHT ANKLICKEN  SPRINGT DORTHIN",
    "GRAUER RAND ZIEHEN   \x8E"
    "NDERT DIE GR\x99\xE1"
    "E AN DIESEM RAND",
    "S / L / R            STIFT, LINIE, RECHTECK",
    "TAB                  DAS N\x8E"
    "CHSTE FELD DER PALETTE",
    "G                    GR\x99\xE1"
    "E ALS ZAHLEN EINGEBEN",
    "STRG+S               SPEICHERN",
    "STRG+Z               R\x9A"
    "CKG\x8ENGIG",
    "STRG+Y, STRG+UMSCH+Z WIEDERHOLEN",
    "F5                   PROBESPIELEN (ESC KEHRT ZUR\x9A"
    "CK)",
    "F6                   BERICHT: Z\x8EHLUNG UND ZWEI ROBOTER",
    "BILD AUF / BILD AB   VORIGE / N\x8E"
    "CHSTE STUFE",
    "O                    STUFE WIEDER IM ORIGINAL",
    "T                    TEILEN: DER LINK DER STUFE IN DIE ZWISCHENABLAGE",
    "STRG+V               \x99"
    "FFNET DIE STUFE EINES LINKS AUS DER ZWISCHENABLAGE",
    "F1                   DIESE HILFE",
    "ESC                  ENDE (FRAGT BEI \x8E"
    "NDERUNGEN)",
    "",
    "EIN KLICK AUF EINEN HINWEIS DER PR\x9A"
    "FUNG SPRINGT ZU SEINEM FELD.",
    "",
    "WEITER MIT EINER TASTE ODER EINEM KLICK",
};
// Counted from the array itself, so adding or removing a help line keeps the count right. It must
// sit in this file, where the array's size is known; the header only declares it.
const int HELP_LINE_COUNT = int(sizeof HELP_LINES / sizeof HELP_LINES[0]);
