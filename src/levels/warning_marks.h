// SPDX-License-Identifier: GPL-3.0-or-later
// A level may keep what the checker warns of when that is the design (a neck
// a door closes exactly, a gun meant to be heard before it is seen). Its
// source says so with a header line naming the warning and giving the reason:
//
//     intended tight 14 6 the neck is the door's width: the door closes it
//
// KIND is the warning's kind, COLUMN ROW the cell the warning names. A marked
// warning is not reported; a mark that matches no warning is (it has gone
// stale).
#pragma once

#include <string>
#include <vector>

#include "levels/diagnostic.h"

// The kinds of warning, by the word a mark names them with.
constexpr const char* WARN_KIND_TIGHT = "tight";  // a way narrower than 3 cells
constexpr const char* WARN_KIND_POSTS = "posts";  // two door pairs side by side
constexpr const char* WARN_KIND_GUN = "gun";      // a gun firing from beyond the view
constexpr const char* WARN_KIND_START = "start";  // the start over rock
constexpr const char* WARN_KIND_CUE = "cue";      // a switch's door without its colour cue

bool warning_kind_known(const std::string& kind);
// "tight, posts, gun, start or cue", for messages.
std::string warning_kind_list();

struct WarningMark {
    std::string kind;
    int column = 0;  // picture cell, as the warning names it
    int row = 0;
    std::string reason;
    int line = 0;  // the mark's line in the source
};

// Leaves out of warnings (each with its kind and cell) those a mark
// names, and adds one warning for every mark that named none.
void apply_warning_marks(std::vector<Diagnostic>& warnings, const std::vector<WarningMark>& marks,
                         const std::string& source_file);
