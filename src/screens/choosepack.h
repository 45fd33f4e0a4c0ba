// SPDX-License-Identifier: GPL-3.0-or-later
// The level packs found in "maps/" for the pack screen.
#pragma once

#include <string>
#include <vector>

#include "util/list.h"

// What the pack screen says of each listed pack besides its file name.
struct PackSummary {
    std::string title;  // from the shipped table; "" for a player's pack
    int levels = 0;     // 0: unreadable
    int done = 0;       // levels done with any ship
};

struct ChoosePackState {
    List<char> pack_list;  // file names without the folder, sorted
    int pack_selected = 0;
    // The pack that was chosen and could not be read, said on the screen
    // until another is chosen; empty when none.
    std::string refused;
    std::vector<PackSummary> summaries;  // one per pack_list entry
};
extern ChoosePackState choose_pack;

inline List<char>& pack_list = choose_pack.pack_list;
inline int& pack_selected = choose_pack.pack_selected;

// Empties the list and selects the first row.
void choose_pack_reset();

// The title, level count and levels done of the pack file maps/name.
PackSummary pack_summary(const std::string& name);
