// SPDX-License-Identifier: GPL-3.0-or-later
// Sprite-group sources: text pixel art with a legend of palette entries,
// and the placements that put sprites into sheet cells.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "palette.h"

enum ShadeMode {
    SHADE_FLAT = 0,   // the colour as given
    SHADE_LIT = 1,    // bevelled by light from the top left against clear pixels
    SHADE_PLATE = 2,  // bevelled against clear pixels and every other letter
};

struct LegendEntry {
    std::string name;      // colour or ramp
    bool is_ramp = false;
    int level = 0;         // ramp level
    ShadeMode mode = SHADE_FLAT;
    bool solid = true;     // false: drawn in colour only (flames, glows)
};

struct Sprite {
    std::string name;
    int width = 0, height = 0;
    int scale = 1;
    std::vector<std::string> rows;  // '.' is clear
    std::string place;               // file:line of the definition
};

enum TransformKind { T_ROT90, T_ROT180, T_ROT270, T_FLIPX, T_FLIPY };

struct Placement {
    int cell = 0;
    std::string sprite;          // or "@set:role" for a generated terrain cell
    std::vector<TransformKind> transforms;
    int shift_x = 0, shift_y = 0;
    std::string swap_from, swap_to;
    bool mask_none = false;
    std::string mask_sprite;     // silhouette taken from this sprite instead
    bool over = false;
    int part_x = -1, part_y = -1;  // place only this 16x16 cell of a larger sprite
    std::string place;
};

struct SpriteFile {
    std::string path;
    std::map<char, LegendEntry> legend;
    std::map<std::string, Sprite> sprites;
    std::vector<Placement> placements;
};

SpriteFile load_sprite_file(const std::string& path, const Palette& palette);
