// SPDX-License-Identifier: GPL-3.0-or-later
// What a level designer should look at even though the level can be played:
// a passage the ship only just fits through, two doors side by side whose
// open halves leave a post in the middle of the way, a gun that can hit the
// ship from outside the 320x240 view, a start right above rock, and a door
// worked by a switch that does not show the switch's colour.
// Warnings never fail a build.
#pragma once

#include <string>
#include <vector>

#include "levels/diagnostic.h"
#include "levels/map_check.h"
#include "levels/map_file.h"

// A passage whose open width (or height) is below this many cells warns.
constexpr int WARN_PASSAGE_CELLS = 3;
// Falling straight down from its start, the ship should drop at least this
// many rows into the picture before anything is under it.
constexpr int WARN_START_DROP_ROWS = 3;
// The play view and where it shows the ship (the camera aims at this pixel).
constexpr int VIEW_WIDTH = 320;
constexpr int VIEW_HEIGHT = 240;
constexpr int VIEW_SHIP_X = 160;
constexpr int VIEW_SHIP_Y = 100;
// Door cues: the decoration blocks (cue-cyan, cue-green, cue-white of the
// terrain vocabulary) that show a switch's colour beside the doors it
// works, and how near the door pair a cue must stand.
constexpr int DOOR_CUE_TILES[3] = {300, 301, 341};
constexpr int DOOR_CUE_REACH = 2;

std::vector<Diagnostic> map_warnings(const MapFile& map, const std::string& file_name,
                                     const TileOpenness& open);

// The shipped packs fill at most a full tank (the gauge shows 50 units); a
// pack made for other players may ask for up to 255. Faults at the fuel
// line of every level above max_fuel.
constexpr int SHIPPED_FUEL_LIMIT = 50;
std::vector<Diagnostic> pack_fuel_check(const std::string& text, const std::string& file_name,
                                        int max_fuel);
