// SPDX-License-Identifier: GPL-3.0-or-later
// Every setting a player can see or keep, one row each: what the options
// screen shows, the values it steps through, how it is read and set, and the
// file it lives in. A new setting is one row in settings.cpp (and its field
// in Options when options.cfg keeps it): the screen, the file and the
// defaults all follow the table.
#pragma once

#include <string>

#include "shell/globals.h"
#include "shell/options.h"

enum SettingHome {
    SAVED_IN_OPTIONS_CFG,  // a "name value" line of options.cfg
    SAVED_IN_VEXORB_CFG,   // the display line of vexorb.cfg
    SAVED_NOWHERE,         // a link to another screen
};

struct SettingRow {
    const char* label;  // on the options screen; null: kept in the file only
    SettingHome home;
    const char* name;  // its name in options.cfg
    int min, max;      // the values it steps through, both included
    // Read and store the value. Rows of options.cfg use the Options given;
    // display rows read and set the display globals and ignore it.
    int (*get)(const Options& o);
    void (*set)(Options& o, int value);
    // What the screen shows for a value.
    std::string (*text)(int value);
    // Puts a stored value into effect (the mixer's volume, the display).
    void (*apply)();
    ScreenState link;  // SAVED_NOWHERE rows: the screen they lead to
};

// The rows, in the order the options screen lists them.
const SettingRow* setting_rows();
int setting_row_count();
// The row of an options.cfg name; null when there is none.
const SettingRow* setting_named(const std::string& name);

// Sets a row of the running game to value (clamped to its range), puts it
// into effect and saves its file. False when the file could not be written
// (the value stays in effect for this run).
bool setting_change(const SettingRow& row, int value);

// The next value of a row stepping by delta (-1 or +1): volumes and sizes
// stop at their ends, choices of two or more wrap round.
int setting_step(const SettingRow& row, int value, int delta);

// Set when the options screen has changed the display globals; the loop
// then sets the new mode and clears it.
extern bool display_change_pending;

// The mixer volume (0..MIX_MAX_VOLUME) of an effects volume 0..10: about
// 3 dB a step below full, 0 silent.
int effects_mix_volume(int volume);
