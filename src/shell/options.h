// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own settings beyond the two-line vexorb.cfg: "options.cfg"
// beside it, one "name value" pair per line (ghost 0|1, mute 0|1, hints 0|1,
// assist 100|80|65|50). Lines with other names are ignored, so an older game
// reads a newer file.
#pragma once

#include <string>

#include "util/units.h"  // STEP_MS

struct Options {
    bool ghost = false;  // Alt+G: the best run flown beside the player
    bool mute = false;   // Alt+M: every sound silenced
    bool hints = true;   // the catch hint drawn round the ball while the beam is held
    int assist = 100;    // play speed in per cent: ASSIST_SPEEDS only
};

// The assist speeds a player may choose, fastest first, and the wall time of
// one step at each: only the loop's grid slows, the steps stay the same.
constexpr int ASSIST_SPEEDS[] = {100, 80, 65, 50};
constexpr int ASSIST_STEP_MS[] = {STEP_MS, 23, 28, 36};
// The wall time of a step at options.assist (18 ms for a speed not listed).
int assist_step_ms(int assist);

extern Options options;

enum OptionsRead { OPTIONS_READ, OPTIONS_MISSING, OPTIONS_DAMAGED };

// Parses the file's text into out (which starts from the defaults). A line
// of a known name with a value it cannot take (a switch other than 0 or 1,
// an assist speed not listed), or with more than one value, makes the whole
// file damaged: out is then the defaults.
OptionsRead options_parse(const std::string& text, Options& out);

// options.cfg in the folder of config_path.
std::string options_path();

// Reads the file into options. A damaged file is reported on stderr and
// replaced by the defaults.
void options_load();
// Writes options; a failure is reported on stderr. True when written.
bool options_save();

// Applies options.mute to the open audio device (nothing when there is none).
void options_apply_mute();
