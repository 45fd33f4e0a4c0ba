// SPDX-License-Identifier: GPL-3.0-or-later
// How far the player has come in each pack, per ship: "progress.cfg" beside
// options.cfg, one "PACK MAP SHIP reached|done" line per level and ship.
// Keyed by the map's file name, so a pack whose levels are reordered keeps
// what was won. A level is reached when its intro is shown (or its code
// typed) and done when its level-completed screen is.
#pragma once

#include <map>
#include <string>
#include <tuple>

enum LevelMark { MARK_NONE = 0, MARK_REACHED = 1, MARK_DONE = 2 };

struct ProgressTable {
    std::map<std::tuple<std::string, std::string, int>, LevelMark> marks;  // (pack, map, ship)

    LevelMark get(const std::string& pack, const std::string& map, int ship) const;
    // Raises the mark (done stays done); true when it changed.
    bool raise(const std::string& pack, const std::string& map, int ship, LevelMark mark);
};

// Lines of other shapes are skipped, so an older game reads a newer file.
// A progress line with a ship other than 0..2, a bad escape in the pack's
// name, a NUL byte or a file over a megabyte is damage: false, fault says
// where, out is empty.
bool progress_parse(const std::string& text, ProgressTable& out, std::string& fault);
// Pack names are written with white space, '%' and control bytes as %XX.
std::string progress_format(const ProgressTable& table);

// progress.cfg in the folder of the configuration file.
std::string progress_path();

// Frames of the best time of the level at index level of pack for ship, -1
// when there is none; a best counts only when its replay is of map, the
// level's map file.
int level_best_frames(const std::string& pack, int level, const std::string& map, int ship);

// Every level of every pack in "maps/" with a best time is done.
void progress_seed_from_best_times(ProgressTable& table);

struct ProgressState {
    ProgressTable table;
    bool loaded = false;
    bool write_failed = false;  // reported once until a write succeeds
    bool hold_writes = false;   // a file there that could not be read or kept aside
};
extern ProgressState progress;

// The table, read on first use. A missing file is made from the best times
// in "high/" (the first start with progress kept); so is a damaged one,
// after one line on stderr, the damaged file kept beside it.
const ProgressTable& progress_table();

// The marks of the current pack's levels (index into its tables). A change
// is written at once.
LevelMark level_mark(int level, int ship);
void progress_mark(int level, int ship, LevelMark mark);
// A typed code reaches the level for every ship: any of them may start there.
void progress_mark_reached_by_code(int level);
// The level select starts reached levels, and always the first.
bool level_startable(int level, int ship);
