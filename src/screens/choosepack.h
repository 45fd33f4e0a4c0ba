// SPDX-License-Identifier: GPL-3.0-or-later
// The level packs found in "maps/" for the pack screen.
#pragma once

#include <string>

#include "util/list.h"

struct ChoosePackState {
    List<char> pack_list;  // file names without the folder, sorted
    int pack_selected = 0;
    // The pack that was chosen and could not be read, said on the screen
    // until another is chosen; empty when none.
    std::string refused;
};
extern ChoosePackState choose_pack;

inline List<char>& pack_list = choose_pack.pack_list;
inline int& pack_selected = choose_pack.pack_selected;

// Empties the list and selects the first row.
void choose_pack_reset();
