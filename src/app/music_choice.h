// SPDX-License-Identifier: GPL-3.0-or-later
// Which piece of music each screen wants: the level's piece from its intro
// through its play (and the piece goes on over the level-completed screen,
// so a world's levels run into each other without a break), the replayed
// level's piece in the replay viewer, the title theme everywhere else.
#pragma once

#include <string>

// The piece the current screen wants, by name.
std::string music_choice();

// Once a step, after the screen: asks the music for that piece, paused
// while the game or replay shown is paused.
void music_step();
