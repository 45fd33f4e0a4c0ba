// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>

#include "levels/map_route.h"
#include "world/map.h"

namespace {

// Works out which switches the towed ball has to strike, and in what order, before the ship can
// leave for the sky. The constructor scans the map once for doors and switches and prepares a grid
// with all doors shut. The planner then goes round by round over stages, each holding its own door
// states, ship position and ways flown so far. A round first tries to fly out from each stage, and
// only when none succeeds does it extend them by one more strike. Door links name a switch by its
// place in the scan, counted from 1, so the scan order must match the numbering in the map.
constexpr int TILE = 16;

// Pixels of the towed ball below the ship, as the pilot's strike counts them.
constexpr double BALL_HANG = 56;

struct DoorPlace {
    // Indexes r * width + c: the left half and, where the map has one beside it, the right half.
    std::vector<size_t> cells;
    // 0 means the ball works the door; k + 1 means the switch at index k.
    int link;
};

struct SwitchPlace {
    int column, row;
    int mounting;  // 0 floor, 1 ceiling, 2 on a wall to its left, 3 on a wall to its right
};

// One stage of the flight out: the doors as they stand, where the ship is.
struct Stage {
    std::vector<bool> door_open;
    std::vector<bool> struck;
    CellBlock at;
    std::vector<int> order;  // switches struck so far
    // Grows in step with open: one entry for each strike, and one more for the way out.
    std::vector<std::vector<CellBlock>> ways;
    std::vector<std::vector<bool>> open;
    size_t length = 0;  // blocks flown
};

class SwitchPlanner {
public:
    SwitchPlanner(const MapFile& map, const MapFlightCells& cells) : cells(cells), w(cells.width) {
        base = cells.open_before;
        int row_doors = 0;
        for (int r = 0; r < cells.rows; r++)
            for (int c = 0; c < w; c++) {
                int t = map.tile(c, r);
                if (t == TILE_DOOR_LEFT) {
                    // Settings are matched to left door tiles by counting them in scan order; a
                    // door past the end of the list gets default settings.
                    MapDoorPair settings =
                        row_doors < (int)map.doors.size() ? map.doors[row_doors] : MapDoorPair();
                    row_doors++;
                    DoorPlace d{{(size_t)r * w + c}, settings.link};
                    if (c + 1 < w && map.tile(c + 1, r) == TILE_DOOR_RIGHT)
                        d.cells.push_back((size_t)r * w + c + 1);
                    doors.push_back(d);
                    // Any opening above 0 counts as open, even a partial one.
                    initially_open.push_back(settings.opening > 0);
                }
                // Each colour has four tiles in a row, one for each mounting, so tile colour + 2
                // is a switch with the wall on its left.
                for (int colour : SWITCH_TILES)
                    if (t >= colour && t < colour + 4) switches.push_back(SwitchPlace{c, r, t - colour});
            }
        // Door cells may be open in the grid copied above. They are shut here so that open_cells
        // has only to add the doors that are open at a given stage.
        for (const DoorPlace& d : doors)
            for (size_t i : d.cells) base[i] = false;
    }

    bool plan(const CellBlock& from, MapSwitchPlan& out, std::string& why) {
        Stage first;
        first.at = from;
        first.struck.assign(switches.size(), false);
        // The flight begins with the ball already taken, so its doors start turned over and all
        // others as the map sets them.
        for (size_t i = 0; i < doors.size(); i++)
            first.door_open.push_back(doors[i].link == 0 ? !initially_open[i] : initially_open[i]);
        // Breadth first by the number of strikes; of the plans with the
        // fewest, the shortest flight.
        std::vector<Stage> level{first};
        // No stage strikes a switch twice, so the rounds end after one for each switch plus the
        // first, which has no strikes.
        for (size_t strikes = 0; strikes <= switches.size() && !level.empty(); strikes++) {
            const Stage* best = nullptr;
            std::vector<std::vector<CellBlock>> best_out;
            std::vector<Stage> done;
            for (const Stage& s : level) {
                std::vector<bool> open = open_cells(s.door_open);
                FlightGrid grid{open, cells.door_column, w, cells.rows};
                std::vector<CellBlock> out_way = map_route_way(
                    grid, {s.at}, [](const CellBlock& b) { return b.second <= MAP_SKY_ROWS - 4; });
                if (out_way.empty()) continue;
                Stage finished = s;
                finished.ways.push_back(out_way);
                finished.open.push_back(open);
                // Length is counted in blocks, not in the search's costs, so closeness to rock
                // plays no part in choosing between plans.
                finished.length += out_way.size();
                done.push_back(finished);
            }
            // best points into done, so it is chosen only after the list is full; adding to the
            // list could move its elements.
            for (const Stage& s : done)
                if (best == nullptr || s.length < best->length) best = &s;
            if (best != nullptr) {
                out.strikes.clear();
                for (int k : best->order) out.strikes.push_back(strike_of(switches[k]));
                out.ways = best->ways;
                out.open = best->open;
                return true;
            }
            std::vector<Stage> next;
            for (const Stage& s : level)
                for (size_t k = 0; k < switches.size(); k++) {
                    // A strike that opens nothing now is left out, which keeps the number of
                    // stages down.
                    if (s.struck[k] || !moves_a_closed_door(s, (int)k + 1)) continue;
                    Stage after;
                    if (strike(s, k, after)) next.push_back(after);
                }
            level = next;
        }
        why = "no order of switch strikes opens a way from the ball up to the sky";
        return false;
    }

private:
    std::vector<bool> open_cells(const std::vector<bool>& door_open) const {
        std::vector<bool> open = base;
        for (size_t d = 0; d < doors.size(); d++)
            if (door_open[d])
                for (size_t i : doors[d].cells) open[i] = true;
        return open;
    }

    bool moves_a_closed_door(const Stage& s, int number) const {
        for (size_t d = 0; d < doors.size(); d++)
            if (doors[d].link == number && !s.door_open[d]) return true;
        return false;
    }

    static SwitchStrike strike_of(const SwitchPlace& p) {
        SwitchStrike s;
        s.column = p.column;
        s.row = p.row;
        // For a floor switch at column 10, row 20 the centre is (168, 328) and the hover point
        // (168, 328 - 24 - 56 = 248). On a ceiling the ball has to come from below, so y is 328 +
        // 24 - 56 = 296. With the wall on its left the ship waits 64 pixels to the right, at (232,
        // 294.4).
        double x = p.column * TILE + 8, y = p.row * TILE + 8;
        const double dx[4] = {0, 0, -1, 1}, dy[4] = {1, -1, 0, 0};
        s.dx = dx[p.mounting];
        s.dy = dy[p.mounting];
        // The pilot's strike begins here: above a floor switch by the ball's
        // hang and a little more, beside a wall switch by four cells.
        if (s.dy != 0)
            s.hover = MapPoint{x, y - s.dy * 24 - BALL_HANG};
        else
            s.hover = MapPoint{x - s.dx * 64, y - BALL_HANG * 0.6};
        return s;
    }

    // The way from the stage's place to where the switch is struck from,
    // and the stage after the strike.
    bool strike(const Stage& s, size_t k, Stage& after) const {
        SwitchStrike st = strike_of(switches[k]);
        std::vector<bool> open = open_cells(s.door_open);
        FlightGrid grid{open, cells.door_column, w, cells.rows};
        // Block centres lie on multiples of 16 while a hover point seldom does, so a near match is
        // enough: for x = 168 both 160 and 176 are accepted.
        auto near_hover = [&](const CellBlock& b) {
            MapPoint c = block_centre(b);
            return std::fabs(c.x - st.hover.x) <= 12 && std::fabs(c.y - st.hover.y) <= 12;
        };
        std::vector<CellBlock> way = map_route_way(grid, {s.at}, near_hover);
        if (way.empty()) return false;
        // Works on a copy, since the same stage is extended by other switches too.
        after = s;
        after.struck[k] = true;
        after.order.push_back((int)k);
        after.at = way.back();
        after.ways.push_back(way);
        // Records the cells as they were during the flight to the switch, before the strike
        // changes them.
        after.open.push_back(open);
        after.length += way.size();
        // Each linked door is turned over, so a strike can also shut a door that was open.
        for (size_t d = 0; d < doors.size(); d++)
            if (doors[d].link == (int)k + 1) after.door_open[d] = !after.door_open[d];
        return true;
    }

    // Held by reference, so the cells must outlive the planner.
    const MapFlightCells& cells;
    int w;
    std::vector<bool> base;  // open cells, every door shut
    std::vector<DoorPlace> doors;
    std::vector<bool> initially_open;
    std::vector<SwitchPlace> switches;
};

}  // namespace

// The plan is filled only on success; on failure only why is set.
bool map_route_switches(const MapFile& map, const MapFlightCells& cells, const CellBlock& from,
                        MapSwitchPlan& plan, std::string& why) {
    SwitchPlanner planner(map, cells);
    return planner.plan(from, plan, why);
}
