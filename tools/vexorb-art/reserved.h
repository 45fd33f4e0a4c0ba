// The cells the game gives a meaning to. Each must be drawn (or explicitly
// left blank) by some source, so a forgotten one stops the build.
#pragma once

#include <vector>

std::vector<int> reserved_cells();
// Cells whose colour half the game never draws (ball contact shapes).
bool mask_only_cell(int n);
// Cells whose mask half the game never uses.
bool colour_only_cell(int n);
