// SPDX-License-Identifier: GPL-3.0-or-later
// Small pictures of whole levels for the level select: each map drawn once
// with the game's own tiles, shrunk to fit a box and kept for the run.
#pragma once

#include <SDL/SDL.h>

#include <map>
#include <string>

constexpr int PREVIEW_WIDTH = 104;
constexpr int PREVIEW_HEIGHT = 78;

struct LevelPreviews {
    std::map<std::string, SDL_Surface*> by_map;  // map file name -> picture (null: could not be drawn)
    SDL_Surface* sheet = nullptr;                // the colour tiles, while previews are being made
};
extern LevelPreviews level_previews;

// The preview of "maps/" + map_file, PREVIEW_WIDTH x PREVIEW_HEIGHT in the
// draw format, the level centred on black; made on the first call, null
// when the map or the tiles cannot be read.
SDL_Surface* level_preview(const std::string& map_file);
// Whether the preview of map_file is made already (the screen makes at most
// one a step).
bool level_preview_ready(const std::string& map_file);

// Lets go of the tile sheet; the previews stay.
void level_previews_release_sheet();
// Frees every preview and the sheet.
void level_previews_free();

// Shrinks the whole of source into the w x h box of target at (x, y),
// keeping its proportions and centring it, each pixel the mean of the
// pixels it covers. The part of the box the picture took.
SDL_Rect shrink_into(const SDL_Surface* source, SDL_Surface* target, int x, int y, int w, int h);
