// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own settings beyond the two-line vexorb.cfg: "options.cfg"
// beside it, one "name value" pair per line, the names and ranges those of
// the setting rows (shell/settings.h). Lines with other names are ignored,
// so an older game reads a newer file.
#pragma once

#include <string>

#include "util/units.h"  // STEP_MS

// Gamepad buttons (counted from 0, as SDL counts them) of the six pad
// actions; the defaults are where the common pads have A, B, X, Y, Back and
// Start.
struct PadButtons {
    int fire = 0;
    int beam = 1;
    int thrust = 2;
    int retro = 3;
    int escape = 6;
    int pause = 7;
};

struct Options {
    bool ghost = false;      // Alt+G: the best run flown beside the player
    bool mute = false;       // Alt+M: every sound silenced, the music too
    int effects_volume = 8;  // 0 (silent) .. 10 (full), about 3 dB a step
    int music_volume = 6;    // the same for the music (shell/music.h)
    PadButtons pad;
    bool hints = true;  // the catch hint drawn round the ball while the beam is held
    int assist = 0;     // play speed: ASSIST_SPEEDS[assist] per cent
};

// The assist speeds a player may choose, fastest first, and the wall time of
// one step at each: only the loop's grid slows, the steps stay the same.
constexpr int ASSIST_SPEEDS[] = {100, 80, 65, 50};
constexpr int ASSIST_STEP_MS[] = {STEP_MS, 23, 28, 36};
constexpr int ASSIST_LEVELS = sizeof ASSIST_SPEEDS / sizeof ASSIST_SPEEDS[0];
// The wall time of a step at assist level (18 ms for a level not listed).
int assist_step_ms(int assist);

extern Options options;

enum OptionsRead { OPTIONS_READ, OPTIONS_MISSING, OPTIONS_DAMAGED };

// Parses the file's text into out (which starts from the defaults). A line
// of a known name whose value is not a plain decimal number in its range, or
// with more than one value, makes the whole file damaged: out is then the
// defaults.
OptionsRead options_parse(const std::string& text, Options& out);

// options.cfg in the folder of config_path.
std::string options_path();

// Reads the file into options. A damaged file is reported on stderr and
// replaced by the defaults.
void options_load();
// Writes options; a failure is reported on stderr. True when written.
bool options_save();

// Sets the open audio device's volume from options.mute and
// options.effects_volume (nothing when there is none).
void options_apply_volume();
