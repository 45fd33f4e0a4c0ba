// SPDX-License-Identifier: GPL-3.0-or-later
// A pilot's route read from the level itself: the checker's way from the
// start to the ball and from the ball up into the sky, thinned to waypoints,
// as the legs of a route (via ... stop, catch, via ..., exit), with stops at
// the fuel stations on the way when asked.
#pragma once

#include <string>

#include "libpilot/autopilot.h"

struct MapLegOptions {
    double margin = 5;          // pixels kept from the rock on a straight line, before the ball
    double towing_margin = 7;   // and with the ball swinging below
    double longest_leg = 1e9;   // pixels: longer lines are cut into pieces
    bool refuel = false;        // fill up at every fuel station near the way
    int station_reach = 10;     // cells: how near the way a station is worth the detour
};

// Runs inside the game's run-time folder (maps/, graphics/tiles-mask.pcx).
// route.level names the level already; its legs are replaced. False with a
// reason when the map cannot be read or has no way.
bool route_from_map(const std::string& map_file, const MapLegOptions& options, Route& route, std::string& error);

// Whether the map has a fuel station at all.
bool map_has_fuel_station(const std::string& map_file);
