// SPDX-License-Identifier: GPL-3.0-or-later
// The small signs of the goals, shared by the level select, the pack screen
// and the replay browser: medals, reached and done marks, par as text.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "packs/goals_table.h"
#include "replay/progress.h"

constexpr int MEDAL_RADIUS = 3;

// A disc in the medal's colour with a darker rim, centred at (x, y);
// nothing for no medal.
void draw_medal(SDL_Surface* surface, int x, int y, Medal medal);
// The medal's colour (black for none), so tests can find it.
void medal_colour(Medal medal, Uint8& r, Uint8& g, Uint8& b);

// A 6x6 sign with its top left at (x, y): done a filled green box, reached
// a white outline, nothing otherwise.
void draw_level_mark(SDL_Surface* surface, int x, int y, LevelMark mark);

// "mm:ss'00" for a par in seconds; "--" without one.
std::string par_text(int seconds);

// The full names of the three ships, as the ship screen writes them.
const char* ship_full_name(int ship);

// The medal the current pack's level has for ship, from its best time.
Medal level_medal(int level, int ship, int* best_frames = nullptr, int* par_seconds = nullptr);
