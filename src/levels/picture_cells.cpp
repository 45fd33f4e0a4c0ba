// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/picture_cells.h"

// Answers what lies at or beyond a cell, with every lookup going through the bounds test in at(),
// and words messages about cells.
const LegendEntry* PictureCells::at(int c, int r) const {
    if (c < 0 || r < 0 || c >= width || r >= height) return nullptr;
    return cells[(size_t)r * width + c];
}

CellKind PictureCells::kind(int c, int r) const {
    const LegendEntry* e = at(c, r);
    return e == nullptr ? CELL_AIR : e->kind;
}

bool PictureCells::rock_or_border(int c, int r) const {
    // Tested before the columns, so that a cell above the picture is sky even past its left or
    // right edge.
    if (r < 0) return false;
    if (c < 0 || c >= width || r >= height) return true;
    return kind(c, r) == CELL_ROCK;
}

bool PictureCells::fail(int c, int r, const std::string& message, Diagnostic& error) const {
    // Columns count from 0 in the picture and from 1 in messages.
    error = Diagnostic{source.file, source.picture_line + r, c + 1, message};
    return false;
}

std::string quoted(char c) {
    if (c == '\t') return "a tab";
    if (c < ' ' || c > '~') return "byte " + std::to_string((unsigned char)c);
    return std::string("'") + c + "'";
}

std::string cell_name(int c, int r) {
    return "cell (" + std::to_string(c) + ", " + std::to_string(r) + ")";
}
