// SPDX-License-Identifier: GPL-3.0-or-later
// Checks that a map file makes a playable level: one ball stand with room
// for the ball, a start in the open, a way for the ship from the start to
// the ball and from there back up to the sky (doors count as open only when
// something can open them), doors in pairs with real switches, every
// switch within the ball's reach, tanks standing on ground.
#pragma once

#include <string>
#include <vector>

#include "levels/diagnostic.h"
#include "levels/map_file.h"

// Per tile number: can the ship and the ball be inside a cell of it?
using TileOpenness = std::vector<bool>;

// Without the mask sheet: only empty cells and the fuel station (whose
// mask is empty by design) are open.
TileOpenness tile_openness_by_rule();
// From the collision-mask sheet: a tile whose mask is all black is open.
bool tile_openness_from_mask(const std::string& mask_sheet_path, TileOpenness& out,
                             Diagnostic& error);

// How far (in cells, through open cells) the towed ball can swing beyond the
// cells the ship itself can fly through: the attractor pulls within 100 px.
constexpr int BALL_REACH_CELLS = 5;

// Every fault found, in a fixed order; empty means the map passes.
std::vector<Diagnostic> map_check(const MapFile& map, const std::string& file_name,
                                  const TileOpenness& open);

// Where the ship can fly, as the checker counts it, for tools that plan a
// flight. Cells are grid cells (the sky's rows included), row-major; a ship
// place is the top-left cell of 2 x 2 open cells.
struct MapFlightCells {
    int width = 0;
    int rows = 0;  // grid rows
    int start_column = 0, start_row = 0;  // the ship's 2 x 2 block at the start
    int stand_column = 0, stand_row = 0;  // the (first) ball stand
    std::vector<bool> open_before;  // before the ball is taken: doors as the map sets them
    std::vector<bool> open_after;   // after: doors worked by the ball or by reachable switches open
    // Per cell: the left column of the door pair there, or -1. The frames of
    // an open door stay, so the ship passes one pair at a time, in its middle.
    std::vector<int> door_column;
    std::vector<std::pair<int, int>> switches;  // every switch cell, numbered from 1 in this order
    std::vector<bool> switch_needed;  // per switch: it opens a door that is closed once the ball is taken
};

// False when the map has no ball stand or its start is inside terrain.
bool map_flight_cells(const MapFile& map, const TileOpenness& open, MapFlightCells& out);

// --- Where the ship fits: one rule for the checker, its warnings and a
// pilot's plan, so that a level the checker passes is one a plan finds a
// way through.

// The open cells of one phase of a flight, with the doors' places.
struct FlightGrid {
    const std::vector<bool>& open;
    const std::vector<int>& door_column;  // per cell: left column of its door pair, or -1
    int width;
    int rows;
};

// Per cell of the map: the left column of the door pair there, or -1.
std::vector<int> map_door_columns(const MapFile& map);

// Whether the ship fits in the 2 x 2 cells whose top-left is (c, r): the
// ship is 16 pixels across and no gap of one cell lets it through; in a
// doorway the four cells are one door pair (between two pairs side by side
// stands a post).
bool ship_fits(const FlightGrid& grid, int c, int r);

// Every ship place reachable from the starts that fit, one cell at a time
// up, down or across; per cell, row-major.
std::vector<bool> ship_reach(const FlightGrid& grid, const std::vector<std::pair<int, int>>& starts);

// The ship places from which it takes the ball resting above the stand at
// (column, grid row): one or two rows of room over the ball.
std::vector<std::pair<int, int>> ball_catch_places(int stand_column, int stand_row, int width);
