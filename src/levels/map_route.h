// SPDX-License-Identifier: GPL-3.0-or-later
// Planning a flight through a level from its cells: the roomiest short way
// for the ship from its start to the ball, and from the ball up into the
// sky, on the cells the checker counts open (2 x 2 cells for the ship, doors
// open only when something opens them), then thinned to the waypoints a
// pilot flies straight lines between.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "levels/map_check.h"

using CellBlock = std::pair<int, int>;  // top-left cell (column, grid row) of the ship's 2 x 2 cells

struct MapRoutePlan {
    std::vector<CellBlock> to_ball;  // from the start to the block above the ball stand
    std::vector<CellBlock> to_sky;   // from there up to the sky above the cave
};

// False with the reason when either way is missing.
bool map_route_plan(const MapFlightCells& cells, MapRoutePlan& plan, std::string& why);

// A way of blocks from one of starts to a block that is_goal accepts,
// roomy rather than shortest: steps next to rock cost more. A block in a
// doorway fills one door pair exactly. Empty when there is none.
std::vector<CellBlock> map_route_way(const FlightGrid& grid, const std::vector<CellBlock>& starts,
                                     const std::function<bool(const CellBlock&)>& is_goal);

struct MapPoint {
    double x;  // map pixels
    double y;
};

// The centre of a block: where the ship's point is when it fills the block.
MapPoint block_centre(const CellBlock& b);

// The blocks of a way thinned to points joined by straight lines along which
// the ship, with margin pixels of room on every side, stays in open cells.
// The first and last blocks are always kept.
std::vector<MapPoint> map_route_waypoints(const std::vector<CellBlock>& way, const FlightGrid& grid, double margin);

// --- Switches on the way out. Taking the ball toggles the doors linked to
// it; a door linked to a switch moves when the towed ball strikes that
// switch (each strike toggles it). When a door still stands between the
// ball and the sky, the plan strikes switches in the order that opens the
// way with the fewest strikes and the shortest flight.

struct SwitchStrike {
    int column = 0, row = 0;  // the switch's cell (grid row)
    double dx = 0, dy = 0;    // the way the ball moves onto it: down onto a floor switch, ...
    MapPoint hover;           // where the ship waits, the ball hanging, before it swings the ball on
};

struct MapSwitchPlan {
    // ways[i] leads to where strikes[i] begins (ways[0] from the ball);
    // the last way, one more than the strikes, up into the sky.
    std::vector<SwitchStrike> strikes;
    std::vector<std::vector<CellBlock>> ways;
    std::vector<std::vector<bool>> open;  // per way: the cells open while it is flown
};

// From the ball's block, with the doors as taking the ball leaves them.
// False with the reason when no order of strikes opens a way out.
bool map_route_switches(const MapFile& map, const MapFlightCells& cells, const CellBlock& from,
                        MapSwitchPlan& plan, std::string& why);
