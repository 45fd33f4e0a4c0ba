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
