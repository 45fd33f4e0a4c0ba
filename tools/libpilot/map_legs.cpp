// SPDX-License-Identifier: GPL-3.0-or-later
#include "libpilot/map_legs.h"

#include <cmath>
#include <cstdio>

#include "gfx/picture_names.h"
#include "levels/map_file.h"
#include "levels/map_route.h"
#include "world/map.h"

namespace {

// The leg's line number stays 0 here. route_from_map numbers the legs once all of them are in
// place.
Leg point_leg(LegKind kind, const MapPoint& p, const std::string& text) {
    Leg leg;
    leg.kind = kind;
    leg.x = p.x;
    leg.y = p.y;
    leg.text = text;
    return leg;
}

// Turns map pixels into the cell numbers of a route file, where whole numbers are cell centres and
// the 8 sky rows count below zero. Pixel (200, 184) gives 200/16 - 0.5 = 12.0 and 184/16 - 8.5 =
// 3.0.
std::string at_text(const MapPoint& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", p.x / 16 - 0.5, p.y / 16 - 8.5);
    return text;
}

// The block just above each station: the station's lower half is solid, and
// the ship fills up with its point anywhere in the station's square, so it
// hovers low in that block (see refuel_point).
std::vector<CellBlock> stations_of(const MapFile& map) {
    std::vector<CellBlock> out;
    // Row 0 is passed over because a station there would have no row above it to name.
    for (int r = 1; r < map.grid_rows(); r++)
        for (int c = 0; c < map.width; c++)
            if (map.tile(c, r) == TILE_FUEL_STATION) out.push_back({c, r - 1});
    return out;
}

// Takes the block above a station, not the station itself. A station tile at column 4, row 26 is
// passed as (4, 25) and gives the point (80, 420): on the line between columns 4 and 5, 4 pixels
// below the top of row 26.
MapPoint refuel_point(const CellBlock& above) { return MapPoint{(above.first + 1) * 16.0, (above.second + 1) * 16.0 + 4}; }

// The stations near a way, in the order the way passes them.
std::vector<CellBlock> stations_on(const std::vector<CellBlock>& way, const std::vector<CellBlock>& stations,
                                   int reach) {
    std::vector<std::pair<size_t, CellBlock>> found;
    for (const CellBlock& s : stations) {
        // The index of the nearest block on the way serves as the sort key. Distance is the larger
        // of the column and row gaps, and a tie keeps the earlier block, so a station passed twice
        // at the same distance is visited on the first pass.
        size_t best = 0;
        int best_d = 1 << 30;
        for (size_t i = 0; i < way.size(); i++) {
            int d = std::max(std::abs(way[i].first - s.first), std::abs(way[i].second - s.second));
            if (d < best_d) best_d = d, best = i;
        }
        if (best_d <= reach) found.push_back({best, s});
    }
    std::sort(found.begin(), found.end());
    std::vector<CellBlock> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

// The way from a block through each stop in turn; empty when one is cut off.
std::vector<std::vector<CellBlock>> ways_through(const FlightGrid& grid, const CellBlock& from,
                                                 const std::vector<CellBlock>& stops,
                                                 const std::function<bool(const CellBlock&)>& last_goal) {
    // On success there is one way more than there are stops, each starting at the block where the
    // one before it ended. A success is therefore never an empty list, and callers can take empty
    // to mean failure.
    std::vector<std::vector<CellBlock>> ways;
    CellBlock at_block = from;
    for (size_t i = 0; i <= stops.size(); i++) {
        std::vector<CellBlock> way;
        if (i < stops.size()) {
            CellBlock stop = stops[i];
            way = map_route_way(grid, {at_block}, [&](const CellBlock& b) { return b == stop; });
        } else {
            way = map_route_way(grid, {at_block}, last_goal);
        }
        if (way.empty()) return {};
        at_block = way.back();
        ways.push_back(way);
    }
    return ways;
}

// Waypoints of a way as via legs (its first block, where the ship already
// is, left out), long lines cut into equal pieces.
void add_vias(std::vector<Leg>& legs, const std::vector<CellBlock>& way, const FlightGrid& grid, double margin,
              double longest, bool keep_last, const std::string& what) {
    std::vector<MapPoint> points = map_route_waypoints(way, grid, margin);
    for (size_t i = 1; i < points.size(); i++) {
        // Without keep_last the whole final line is dropped, not just its end point, because the
        // caller adds a stop or refuel leg of its own there. That last line is then never cut into
        // pieces.
        if (i + 1 == points.size() && !keep_last) break;
        double dx = points[i].x - points[i - 1].x, dy = points[i].y - points[i - 1].y;
        // Rounding up keeps each piece within the limit: 100 pixels with a longest leg of 40 makes
        // 3 pieces of about 33. The lower bound of 1 still gives a leg when two points coincide.
        int pieces = std::max(1, (int)std::ceil(std::hypot(dx, dy) / longest));
        for (int k = 1; k <= pieces; k++) {
            MapPoint p{points[i - 1].x + dx * k / pieces, points[i - 1].y + dy * k / pieces};
            legs.push_back(point_leg(LEG_VIA, p, what + "via " + at_text(p)));
        }
    }
}

bool read_level(const std::string& map_file, MapFile& map, MapFlightCells& cells, std::string& error) {
    Diagnostic problem;
    if (!map_file_read("maps/" + map_file, map, problem)) {
        error = diagnostic_text(problem);
        return false;
    }
    // Which tiles can be flown through comes from the mask picture, not the map, so both files
    // must be read before the flight cells can be worked out.
    TileOpenness open;
    if (!tile_openness_from_mask(TILES_MASK_PICTURE_PATH, open, problem)) {
        error = diagnostic_text(problem);
        return false;
    }
    if (!map_flight_cells(map, open, cells)) {
        error = "maps/" + map_file + ": no ball stand, or the start is inside terrain";
        return false;
    }
    return true;
}

}  // namespace

// A map that cannot be read also gives false, and the reason is dropped.
bool map_has_fuel_station(const std::string& map_file) {
    MapFile map;
    Diagnostic problem;
    return map_file_read("maps/" + map_file, map, problem) && !stations_of(map).empty();
}

// Works in two stages. First the ways down to the ball and out to the sky are planned and split at
// the fuel stations; then they are written out as legs. The old legs are cleared only after the
// planning has succeeded, so a false return leaves the route as it was.
bool route_from_map(const std::string& map_file, const MapLegOptions& options, Route& route, std::string& error) {
    MapFile map;
    MapFlightCells cells;
    if (!read_level(map_file, map, cells, error)) return false;
    MapRoutePlan plan;
    if (!map_route_plan(cells, plan, error)) {
        error = "maps/" + map_file + ": " + error;
        return false;
    }
    // The way out, striking the switches whose doors stand in it.
    MapSwitchPlan out;
    if (!map_route_switches(map, cells, plan.to_ball.back(), out, error)) {
        error = "maps/" + map_file + ": " + error;
        return false;
    }
    // The way down uses the openness before any switch is struck; each stretch of the way out has
    // an openness of its own.
    FlightGrid before{cells.open_before, cells.door_column, cells.width, cells.rows};
    std::vector<CellBlock> stations = options.refuel ? stations_of(map) : std::vector<CellBlock>();
    CellBlock ball_block = plan.to_ball.back();
    std::vector<std::vector<CellBlock>> down =
        ways_through(before, plan.to_ball.front(), stations_on(plan.to_ball, stations, options.station_reach),
                     [&](const CellBlock& b) { return b == ball_block; });
    // Each stretch of the way out, with the fuel stations near it.
    std::vector<std::vector<std::vector<CellBlock>>> up;
    // The planned end block stays the goal of each stretch, so a detour to a station does not
    // change where the stretch finishes. A failed stretch ends the loop with an empty entry at the
    // back, which the test below looks for.
    for (size_t i = 0; i < out.ways.size() && !down.empty(); i++) {
        FlightGrid grid{out.open[i], cells.door_column, cells.width, cells.rows};
        CellBlock end = out.ways[i].back();
        up.push_back(ways_through(grid, out.ways[i].front(),
                                  stations_on(out.ways[i], stations, options.station_reach),
                                  [&](const CellBlock& b) { return b == end; }));
        if (up.back().empty()) break;
    }
    if (down.empty() || up.size() < out.ways.size() || up.back().empty()) {
        error = "maps/" + map_file + ": a fuel station on the way cannot be reached";
        return false;
    }

    route.legs.clear();
    for (size_t i = 0; i < down.size(); i++) {
        add_vias(route.legs, down[i], before, options.margin, options.longest_leg, false, "");
        // Every way but the last ends at a station; the last ends at the ball.
        if (i + 1 < down.size())
            route.legs.push_back(point_leg(LEG_REFUEL, refuel_point(down[i].back()), "fill up at the fuel station"));
    }
    // The ship's point 24 pixels above the ball's centre as it rests, or
    // lower, just under the rock, where the ball has two rows of room.
    double hover = ship_fits(before, ball_block.first, cells.stand_row - 3) ? 24 : 14;
    // The ball's centre is the centre of the cell above the stand. A stand at column 10, row 40
    // puts it at (168, 632), so the ship's point goes to y 608 with a hover of 24, or 618 with 14.
    MapPoint above{cells.stand_column * 16 + 8.0, (cells.stand_row - 1) * 16 + 8.0 - hover};
    route.legs.push_back(point_leg(LEG_STOP, above, "above the ball"));
    route.legs.push_back(point_leg(LEG_CATCH, above, "catch"));
    // The catch leg must carry the same height as the stop before it, or it would fall back to the
    // default of 24.
    route.legs.back().hover = hover;
    for (size_t s = 0; s < up.size(); s++) {
        FlightGrid grid{out.open[s], cells.door_column, cells.width, cells.rows};
        // Only the very end of the last stretch keeps its final waypoint, since the exit leg
        // starts from there. Elsewhere a refuel or a stop over a switch takes its place.
        bool to_sky = s + 1 == up.size();
        for (size_t i = 0; i < up[s].size(); i++) {
            bool last = i + 1 == up[s].size();
            add_vias(route.legs, up[s][i], grid, options.towing_margin, options.longest_leg, last && to_sky,
                     "with the ball ");
            if (!last)
                route.legs.push_back(
                    point_leg(LEG_REFUEL, refuel_point(up[s][i].back()), "fill up with the ball in tow"));
        }
        // The last stretch ends in the sky, so there is no strike to read for it.
        if (to_sky) break;
        const SwitchStrike& strike = out.strikes[s];
        MapPoint at{strike.column * 16 + 8.0, strike.row * 16 + 8.0};
        // The ship comes to rest at the hover point, swings the ball, then returns to the same
        // point, so the next stretch starts from a known place. The bounce leg itself holds the
        // switch's centre: column 14, row 34 is (232, 552), shown as 14.0 26.0.
        route.legs.push_back(point_leg(LEG_STOP, strike.hover, "over the switch at " + at_text(at)));
        Leg bounce = point_leg(LEG_BOUNCE, at, "the ball strikes the switch at " + at_text(at));
        bounce.dx = strike.dx;
        bounce.dy = strike.dy;
        route.legs.push_back(bounce);
        route.legs.push_back(point_leg(LEG_STOP, strike.hover, "lift the ball off the switch"));
    }
    route.legs.push_back(point_leg(LEG_EXIT, block_centre(up.back().back().back()), "out over the top"));
    int line = 0;
    // Numbered from 1 in flying order, so that reports can name a leg although no route file was
    // read.
    for (Leg& leg : route.legs) leg.line = ++line;
    return true;
}
