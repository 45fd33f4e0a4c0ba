// SPDX-License-Identifier: GPL-3.0-or-later
// The map file the game loads: the grid as tile numbers + 1, a pair of
// numbers (opening, link) for every door in row-major order, the tank list
// and the background kind. This is the model the level tools write, read
// back and check; the game's own loader is Map::Map.
#pragma once

#include <string>
#include <vector>

#include "levels/diagnostic.h"

struct MapDoorPair {
    int opening = 0;  // 0 closed .. 14 open
    int link = 0;     // switch number, 0 = worked by taking the ball
};

struct MapTank {
    int column = 0;  // the tank's pivot column: its hull covers column - 1 and column
    int row = 0;     // counted with the sky rows, as the loader expects
    int type = 0;    // 0..2 patrol looks, 3 hunter
};

struct MapFile {
    int width = 0;
    int rows = 0;              // rows in the file, without the sky
    std::vector<int> cells;    // width x rows tile numbers, -1 = empty
    std::vector<MapDoorPair> doors;  // one per door cell (tile 113), row-major
    std::vector<MapTank> tanks;
    int background = 0;

    // Rows of the grid in the game, the sky included.
    int grid_rows() const;
    // Tile at a grid cell (rows counted with the sky): -1 for empty, for
    // the sky and for anything outside the grid.
    int tile(int column, int grid_row) const;
};

// The file's text: one line per grid row, then one line per door pair, the
// tank count and triples, and the background.
std::string map_file_text(const MapFile& map);

// Reads a map file strictly: every count, range and leftover number is
// reported with the line and column where it stands.
bool map_file_parse(const std::string& text, const std::string& file_name, MapFile& out,
                    Diagnostic& error);
bool map_file_read(const std::string& path, MapFile& out, Diagnostic& error);
bool map_file_write(const std::string& path, const MapFile& map, Diagnostic& error);
