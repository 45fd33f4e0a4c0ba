// SPDX-License-Identifier: GPL-3.0-or-later
// Recording a demo script: a Game played headless with the script's keys,
// written to a replay file byte for byte as the play screen records an
// attempt, so the title menu plays it back like any other replay.
#pragma once

#include <string>

#include "replay/demo_script.h"

// The level a script names: its map file and fuel (in units). A pack is
// read from "maps/" as the game reads it (this sets the pack globals). False
// with a reason when the pack or its level is missing, the map file cannot
// be read or the fuel does not fit a replay's byte.
bool demo_level(const DemoScript& script, std::string& map_file, int& fuel, std::string& error);

struct DemoOutcome {
    int result = 0;        // of the last recorded step: 1 lost, 2 done, 3 given up
    int frames = 0;        // records written
    int unused_steps = 0;  // scripted steps after the level had ended
    bool ran_out = false;  // the script ended first: the level was given up with Escape
};

// Runs inside the game's run-time folder (graphics/, sound/, maps/). The
// level is played until Game::cycle returns non-zero. A script that ends
// before that gives the level up with Escape, as a player would, so the file
// still ends with a result (3). The file appears only when complete; on
// failure false with a reason and no file.
bool demo_record(const DemoScript& script, const std::string& out_path, DemoOutcome& outcome, std::string& error);
