// SPDX-License-Identifier: GPL-3.0-or-later
// Filling in a picture's rock and slopes with the pieces of the terrain
// vocabulary: edges, corners and slopes where the rock meets air, so walls
// read as smooth caves.
#pragma once

#include "levels/diagnostic.h"
#include "levels/map_file.h"
#include "levels/picture_cells.h"
#include "levels/terrain.h"

// Sets the tile of every rock and slope cell of out (already sized to the
// picture); false with one message at the first cell that cannot be drawn.
bool place_terrain(const PictureCells& picture, const TerrainVocabulary& terrain, MapFile& out,
                   Diagnostic& error);
