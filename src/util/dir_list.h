// SPDX-License-Identifier: GPL-3.0-or-later
// Listing the game's folders ("maps/*.lp", "replays/*.rpl", "high/*.rpl").
#pragma once

#include <string>
#include <vector>

// Names (without the folder) of the regular files in folder whose names end
// in suffix, compared ASCII case-insensitively as players on other systems
// expect. Folders, FIFOs and sockets are left out: opening one would block or
// fail later. Sorted byte-wise so every machine shows the same order; a
// folder that cannot be read gives an empty list.
std::vector<std::string> dir_list(const char* folder, const char* suffix);
