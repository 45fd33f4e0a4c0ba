// SPDX-License-Identifier: GPL-3.0-or-later
// Turning a level source into the map file the game loads: the picture's
// characters become tiles (rock autotiled from the terrain vocabulary),
// doors read their settings, switches get their numbers, tanks their list.
#pragma once

#include "levels/diagnostic.h"
#include "levels/map_file.h"
#include "levels/map_source.h"
#include "levels/terrain.h"

// Tiles the compiler uses for the objects (the game's fixed tile numbers,
// and the sheet layout the art follows for switches and the fuel station).
int cannon_tile(int look, int facing);
int fast_cannon_tile(int facing);
int turret_tile(int facing);
int smart_turret_tile(int facing);
int switch_tile(int colour, int mounting);

// False with one message (file, line, column) at the first fault.
bool map_compile(const MapSource& source, const TerrainVocabulary& terrain, MapFile& out,
                 Diagnostic& error);
