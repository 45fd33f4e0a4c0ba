// SPDX-License-Identifier: GPL-3.0-or-later
// Playing a demo script headless to see how it ends: what a pilot reports
// for a flight and how it compares two wins, and the loop under the demo
// tool's traces and pictures.
#pragma once

#include <functional>
#include <string>

#include "replay/demo_script.h"

class Game;

struct ScriptOutcome {
    int result = 0;     // of the last step: 1 lost, 2 done; 0 the keys ran out first
    int frames = 0;     // steps played up to the end
    double fuel_used = 0;  // in fuel units (the tank holds 50)
    int shots = 0;
};

// Runs inside the game's run-time folder. False with a reason when the
// level cannot be loaded.
bool script_play(const DemoScript& script, ScriptOutcome& outcome, std::string& error);

// Plays the script step by step until the level ends or the keys run out;
// after every step each(game, step, script line) is called, and false from
// it stops the play (script_play_each then returns false too, with the
// error each has set). The outcome is as script_play's.
bool script_play_each(const DemoScript& script, ScriptOutcome& outcome, std::string& error,
                      const std::function<bool(Game&, int, int)>& each);
