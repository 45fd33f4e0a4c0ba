// A pilot's route read from the level itself: the checker's way from the
// start to the ball and from the ball up into the sky, thinned to waypoints,
// as the legs of a route (via ... stop, catch, via ..., exit).
#pragma once

#include <string>

#include "libpilot/autopilot.h"

// Runs inside the game's run-time folder (maps/, graphics/tiles-mask.pcx).
// route.level names the level already; its legs are replaced. False with a
// reason when the map cannot be read or has no way.
bool route_from_map(const std::string& map_file, Route& route, std::string& error);
