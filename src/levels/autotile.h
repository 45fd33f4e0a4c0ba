// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing the terrain piece for a rock cell from its neighbourhood, and
// the slope pieces for the '/' and '\' cells of a picture. The names are the
// roles of the terrain vocabulary (levels/terrain.h); every piece is named
// after the side where its air is.
#pragma once

#include <string>
#include <vector>

// Sides of a cell that face open space, and diagonal neighbours that are
// open while both sides next to them are closed (inner corners).
constexpr int OPEN_TOP = 1;
constexpr int OPEN_BOTTOM = 2;
constexpr int OPEN_LEFT = 4;
constexpr int OPEN_RIGHT = 8;
constexpr int OPEN_TOP_LEFT = 16;
constexpr int OPEN_TOP_RIGHT = 32;
constexpr int OPEN_BOTTOM_LEFT = 64;
constexpr int OPEN_BOTTOM_RIGHT = 128;

// The roles that suit a rock cell, best first; the compiler takes the first
// one the material has. The chain always ends with "full".
std::vector<std::string> rock_roles(int open);

// Roles that may stand in for "full" wherever it is chosen: blocks with a
// feature inside whose border matches the plain block.
std::vector<std::string> full_variant_roles();

// The role of one cell of a slope: symbol '/' or '\', a floor (rock below)
// or a ceiling (rock above), a run of 1 (45 degrees) or 2 cells (22.5
// degrees), and the cell's index in the run from the left.
std::string slope_role(char symbol, bool floor, int run_length, int index);

// Which of a piece's sides are rock along their whole length, as OPEN_TOP,
// OPEN_BOTTOM, OPEN_LEFT, OPEN_RIGHT bits: a full block has all four, a
// slope only those its rock fills.
int role_closed_sides(const std::string& role);

// The corner a slope's rock fills ("tl", "tr", "bl", "br"); empty for
// anything that is not a slope.
std::string role_rock_corner(const std::string& role);
