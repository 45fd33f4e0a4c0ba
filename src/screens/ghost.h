// SPDX-License-Identifier: GPL-3.0-or-later
// The ghost of the best run (Alt+G): the best-time replay of this level and
// ship from "high/" flown by a Game of its own, step for step beside the
// player's, and drawn translucent with its time small under the clock. It
// only draws: it never touches the player's Game, recording or results, and
// its own random numbers come from a generator of its own.
#pragma once

#include <SDL/SDL.h>

class Game;

// Brings the ghost to the player's step count (level_frames) for the attempt
// of the moment, loading its replay at the start of an attempt. A damaged
// best replay or one for another map or ship gives one stderr line and no
// ghost for that attempt; a missing one is no message.
void ghost_follow();
// Draws the ghost's ship through the player's camera and the best time.
void ghost_draw(SDL_Surface* surface, const Game& player);
// Lets go of the ghost's Game and replay.
void ghost_end();

// Steps the ghost has flown, -1 without a ghost (tests).
int ghost_steps();
