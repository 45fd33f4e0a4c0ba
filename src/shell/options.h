// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own settings beyond the two-line vexorb.cfg: "options.cfg"
// beside it, one "name value" pair per line (ghost 0|1, mute 0|1,
// music_volume 0..10). Lines
// with other names are ignored, so an older game reads a newer file.
#pragma once

#include <string>

struct Options {
    bool ghost = false;  // Alt+G: the best run flown beside the player
    bool mute = false;   // Alt+M: every sound silenced, the music too
    int music_volume = 6;  // 0 silent .. 10 full, about 3 dB a step
};

extern Options options;

enum OptionsRead { OPTIONS_READ, OPTIONS_MISSING, OPTIONS_DAMAGED };

// Parses the file's text into out (which starts from the defaults). A line
// of a known name with a value outside its range (0 or 1 for the switches,
// 0..10 for a volume), or with more than one value, makes the whole file
// damaged: out is then the defaults.
OptionsRead options_parse(const std::string& text, Options& out);

// options.cfg in the folder of config_path.
std::string options_path();

// Reads the file into options. A damaged file is reported on stderr and
// replaced by the defaults.
void options_load();
// Writes options; a failure is reported on stderr. True when written.
bool options_save();

// Applies options.mute to the open audio device, the effects and the music
// (nothing when there is none).
void options_apply_mute();
