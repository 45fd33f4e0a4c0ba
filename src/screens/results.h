// SPDX-License-Identifier: GPL-3.0-or-later
// What the level-completed screen shows, worked out from the globals.
#pragma once

#include <string>
#include <vector>

struct ResultLine {
    int y;
    std::string text;
};

// The eight lines, top to bottom, each centred at x = 160.
std::vector<ResultLine> levelcompleted_lines();

// "PAR mm:ss'hh" of the level and ship, below the eight lines at y = 184
// where it moves none of them; an empty text when the level has no par.
ResultLine levelcompleted_par_line();

// The end-of-pack texts, printed from x = 16: the story's ending for
// "levels.lp", a shorter word for every other pack.
std::vector<ResultLine> endofpack_lines(const char* pack_file);
