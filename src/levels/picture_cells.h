// SPDX-License-Identifier: GPL-3.0-or-later
// The level compiler's view of a source picture: the legend entry of every
// cell, and messages that point at a cell of the source.
#pragma once

#include <string>
#include <vector>

#include "levels/diagnostic.h"
#include "levels/map_source.h"

struct PictureCells {
    const MapSource& source;
    int width = 0;
    int height = 0;
    std::vector<const LegendEntry*> cells;  // row-major, width x height

    // Null outside the picture.
    const LegendEntry* at(int c, int r) const;
    // Outside the picture: air.
    CellKind kind(int c, int r) const;
    // Rock, or the rock that surrounds the picture on three sides (the sky
    // is above it).
    bool rock_or_border(int c, int r) const;
    // Sets error to a message at the cell's line and column of the source.
    bool fail(int c, int r, const std::string& message, Diagnostic& error) const;
};

// "'x'", "a tab", "byte 200": a picture character in a message.
std::string quoted(char c);
// "cell (3, 4)".
std::string cell_name(int c, int r);
