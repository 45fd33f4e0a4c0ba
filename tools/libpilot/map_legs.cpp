#include "libpilot/map_legs.h"

#include <cstdio>

#include "levels/map_file.h"
#include "levels/map_route.h"

namespace {

// Room kept between the ship and the rock on a straight line: a little
// more when the ball swings below.
constexpr double MARGIN_TO_BALL = 5;
constexpr double MARGIN_TOWING = 7;

Leg point_leg(LegKind kind, const MapPoint& p, const std::string& text) {
    Leg leg;
    leg.kind = kind;
    leg.x = p.x;
    leg.y = p.y;
    leg.text = text;
    return leg;
}

std::string at(const MapPoint& p) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", p.x / 16 - 0.5, p.y / 16 - 8.5);
    return text;
}

}  // namespace

bool route_from_map(const std::string& map_file, Route& route, std::string& error) {
    MapFile map;
    Diagnostic problem;
    if (!map_file_read("maps/" + map_file, map, problem)) {
        error = diagnostic_text(problem);
        return false;
    }
    TileOpenness open;
    if (!tile_openness_from_mask("graphics/tiles-mask.pcx", open, problem)) {
        error = diagnostic_text(problem);
        return false;
    }
    MapFlightCells cells;
    if (!map_flight_cells(map, open, cells)) {
        error = "maps/" + map_file + ": no ball stand, or the start is inside terrain";
        return false;
    }
    MapRoutePlan plan;
    if (!map_route_plan(cells, plan, error)) {
        error = "maps/" + map_file + ": " + error;
        return false;
    }
    route.legs.clear();
    std::vector<MapPoint> down = map_route_waypoints(plan.to_ball, FlightGrid{cells.open_before, cells.door_column, cells.width, cells.rows}, MARGIN_TO_BALL);
    // The ship's point 24 pixels above the ball's centre as it rests.
    MapPoint above{cells.stand_column * 16 + 8.0, (cells.stand_row - 1) * 16 + 8.0 - 24};
    for (size_t i = 1; i + 1 < down.size(); i++) route.legs.push_back(point_leg(LEG_VIA, down[i], "via " + at(down[i])));
    route.legs.push_back(point_leg(LEG_STOP, above, "above the ball"));
    route.legs.push_back(point_leg(LEG_CATCH, above, "catch"));
    std::vector<MapPoint> up = map_route_waypoints(plan.to_sky, FlightGrid{cells.open_after, cells.door_column, cells.width, cells.rows}, MARGIN_TOWING);
    for (size_t i = 1; i < up.size(); i++)
        route.legs.push_back(point_leg(LEG_VIA, up[i], "with the ball via " + at(up[i])));
    route.legs.push_back(point_leg(LEG_EXIT, up.back(), "out over the top"));
    int line = 0;
    for (Leg& leg : route.legs) leg.line = ++line;
    return true;
}
