// SPDX-License-Identifier: GPL-3.0-or-later
// The configuration file "vexorb.cfg": seven key codes on the first line,
// the full-screen flag and the scale factor on the second.
#pragma once

// True when the file existed and held nine acceptable values. A file with a
// key code outside 0..322, a scale outside 1..4 or anything after the values
// counts as unreadable: the caller then rewrites it. So does a file that is
// not a regular one (a FIFO is refused without blocking) or one over 64 KiB.
bool config_load();
// Writes the current values. A failure prints one line naming the file and
// the reason, keeps the old file as it was, and returns false.
bool config_save();

// Where the configuration lives (tests point it elsewhere).
struct ConfigFiles {
    const char* path = "vexorb.cfg";
};
extern ConfigFiles config_files;
extern const char*& config_path;

// The display of this run from the command line: from now on config_load
// keeps it in force over the file's display values, and config_save writes
// the file's own display values back, so the file stays as it was...
void config_display_for_this_run(bool fullscreen_flag, int scale);
// ...until the player changes the display in the game: the file then keeps
// the display of the moment.
void config_display_chosen();
