// SPDX-License-Identifier: GPL-3.0-or-later
// The terrain vocabulary: which tile-sheet cell draws which piece of which
// rock material (full block, edge, corner, slope ...), and the decorations.
// The art keeps it in data/art/terrain.txt next to the sheet it describes,
// so the cell numbers live in one place only.
//
// Text form, one entry a line, '#' starts a comment:
//     CELL MATERIAL ROLE
// e.g. "38 rock1 full" or "54 rock1 slope45-br". Lines starting with "set"
// tell the art tool how to draw a material and are skipped here. Several
// cells with the same material and role are variants; the level compiler
// spreads them over the cave. The first material named is the default rock.
#pragma once

#include <string>
#include <vector>

#include "levels/diagnostic.h"
#include "world/tile_roles.h"

struct TerrainEntry {
    int cell = 0;
    std::string material;
    std::string role;
};

class TerrainVocabulary {
public:
    std::vector<std::string> materials;  // in the order the file names them
    std::vector<TerrainEntry> entries;

    bool has_material(const std::string& material) const;
    // Every cell of a material's role, in file order (empty if none).
    std::vector<int> cells(const std::string& material, const std::string& role) const;
    // A decoration by role name, of any material; -1 if none.
    int decoration(const std::string& role) const;
};

bool terrain_parse(const std::string& text, const std::string& file_name, TerrainVocabulary& out,
                   Diagnostic& error);
bool terrain_read(const std::string& path, TerrainVocabulary& out, Diagnostic& error);

// Cells that make the loader create an object (tile_creates_object) cannot
// be terrain.
