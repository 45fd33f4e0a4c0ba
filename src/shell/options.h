// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own settings beyond the two-line vexorb.cfg: "options.cfg"
// beside it, one "name value" pair per line, the names and ranges those of
// the setting rows (shell/settings.h). Lines with other names are ignored,
// so an older game reads a newer file.
#pragma once

#include <string>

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
};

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
