// SPDX-License-Identifier: GPL-3.0-or-later
// Terrain sets: every cell of a rock or metal set is made from the shape of
// its role (full block, edge, corner, slope), the shapes of the cells that
// role expects around it, a 16-pixel repeating texture and light from the
// top left. Sets and cells come from the terrain vocabulary file, which the
// map tools read as well.
#pragma once

#include <string>
#include <vector>

#include "palette.h"
#include "sheet.h"

struct TerrainSet {
    std::string name;
    std::string ramp;   // six shades, dark to light
    std::string style;  // boulders, strata, crystal, sandstone, metal
    unsigned seed = 1;
};

struct TerrainCell {
    int cell = 0;
    std::string set;
    std::string role;
    std::string place;
};

struct TerrainVocabulary {
    std::vector<TerrainSet> sets;
    std::vector<TerrainCell> cells;  // set "deco" cells are drawn by sprites
    const TerrainSet* find_set(const std::string& name) const;
};

TerrainVocabulary load_terrain(const std::string& path);
bool is_terrain_role(const std::string& role);

// Draws one role of a set into a cell picture.
CellArt render_terrain(const TerrainSet& set, const std::string& role, const Palette& palette,
                       const std::string& place);
