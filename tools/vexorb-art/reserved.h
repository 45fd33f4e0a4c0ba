// SPDX-License-Identifier: GPL-3.0-or-later
// The cells the game gives a meaning to. Each must be drawn (or explicitly
// left blank) by some source, so a forgotten one stops the build.
#pragma once

#include <vector>

std::vector<int> reserved_cells();
