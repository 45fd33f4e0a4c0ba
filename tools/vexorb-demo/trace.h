// SPDX-License-Identifier: GPL-3.0-or-later
// The course of a demo script, step by step, as plain numbers or as
// pictures of the play view: for looking at a flight while its route is
// being worked out.
#pragma once

#include <cstdio>
#include <string>

#include "replay/demo_script.h"

// Runs inside the game's run-time folder; one line per step (positions in
// map pixels, the ball by its centre) until the level ends.
bool demo_trace(const DemoScript& script, FILE* out, std::string& error);

// The play view (320x240, as behind the title menu) of every every-th step,
// written to dir/stepNNNNN.png.
bool demo_pictures(const DemoScript& script, const std::string& dir, int every, std::string& error);
