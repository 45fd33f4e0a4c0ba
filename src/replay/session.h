// SPDX-License-Identifier: GPL-3.0-or-later
// The one Game of the moment and the one replay file that goes with it:
// building them for play or playback and ending them.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "util/cosmetic_random.h"

// Builds a Game from "graphics/", "sound/" and "maps/". Without its tile
// sheets no level can be shown at all, so the program ends with status 1 and
// a line on stderr.
// draws is where the Game's decoration draws its random numbers from.
class Game;
Game* build_level_game(int fuel, const char* map_file, int ship, CosmeticDraws draws = CosmeticDraws());

// Starts the recording of the attempt at current_level that current_game has
// just been built for: "replays/replay%.3i.rpl" with replay_number (then one
// more), its header, and level_frames back to 0. If the file cannot be made
// the level is played unrecorded, after one line on stderr.
void recording_open();

// Steps between two pushes of the recording to the file: under a second.
constexpr int RECORDING_FLUSH_STEPS = 55;

// Records one played step. The records reach the file at least every
// RECORDING_FLUSH_STEPS steps and at once when the attempt ends; a write
// that fails (a full disk) prints one line and stops the recording.
void recording_frame(const Uint8* keys, int result);
// Steps recorded since the file was last pushed out (0 when not recording).
int recording_unflushed_steps();

// Closes replay_file, reporting a recording whose last records could not
// be written.
void session_close_file();

// Opens path for playback: header read and checked, current_level 0,
// chosen_ship from the header, any Game of the moment replaced by one built
// from the header. False (and nothing changed) when the file cannot be opened
// or its header is refused. The replay viewer gives its Game a generator of
// its own (draws), so that a seek shows the beam and smoke of the same step.
bool playback_open(const char* path, CosmeticDraws draws = CosmeticDraws());

// The map file of the replay being played back; empty when none is.
const std::string& playback_map_name();

// Plays one recorded step of current_game from replay_file and returns the
// recorded result (not the one the Game computed); non-zero ends playback.
int playback_frame();

// Destroys current_game and closes replay_file, whichever are there.
void session_end();
