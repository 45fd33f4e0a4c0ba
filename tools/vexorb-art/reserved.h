// SPDX-License-Identifier: GPL-3.0-or-later
// The cells the game gives a meaning to (world/tile_roles.h). Each must be
// drawn (or explicitly left blank) by some source, so a forgotten one stops
// the build; a picture at any other cell must be terrain or decoration.
#pragma once

#include <vector>

std::vector<int> reserved_cells();
