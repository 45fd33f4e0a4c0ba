// SPDX-License-Identifier: GPL-3.0-or-later
// The two sheets being drawn, colour and collision mask, with a record of
// which cells have been given their content.
#pragma once

#include <string>
#include <vector>

#include "gfx/pcx_write.h"
#include "palette.h"

constexpr int SHEET_W = 320;
constexpr int SHEET_H = 400;
constexpr int CELL = 16;
constexpr int CELLS_PER_ROW = 20;
constexpr int CELL_COUNT = 500;

inline int cell_x(int n) { return (n % CELLS_PER_ROW) * CELL; }
inline int cell_y(int n) { return (n / CELLS_PER_ROW) * CELL; }

struct SheetPair {
    RgbImage colour{SHEET_W, SHEET_H};
    RgbImage mask{SHEET_W, SHEET_H};
    std::vector<std::string> owner = std::vector<std::string>(CELL_COUNT);  // who drew each cell

    // Claims the cells covered by a w x h picture at cell n. Throws (naming
    // place) when the picture leaves the sheet, or when a cell is already
    // taken and layering was not asked for.
    void claim(int n, int w, int h, bool over, const std::string& place);

    void paint(int x, int y, Rgb c) { colour.set(x, y, c.r, c.g, c.b); }
    void solid(int x, int y) { mask.set(x, y, 255, 255, 255); }
    bool is_claimed(int n) const { return !owner[(size_t)n].empty(); }
};

// A 16x16 picture: colour, opacity and solidity per pixel. Generators fill
// one and put it into a cell.
struct CellArt {
    Rgb colour[CELL][CELL];
    bool opaque[CELL][CELL] = {};
    bool solid[CELL][CELL] = {};

    void set(int x, int y, Rgb c, bool is_solid) {
        if (x < 0 || y < 0 || x >= CELL || y >= CELL) return;
        colour[y][x] = c;
        opaque[y][x] = true;
        solid[y][x] = is_solid;
    }
};

// Claims cell n for `who` and writes the art there.
void put_cell(SheetPair& sheets, int n, const CellArt& art, const std::string& who);
