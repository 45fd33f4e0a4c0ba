// SPDX-License-Identifier: GPL-3.0-or-later
// Turns a placed sprite into sheet pixels: swaps, turns, shading by light
// from the top left, the 2x2 blocks of scaled sprites, and the mask.
#pragma once

#include <string>
#include <vector>

#include "palette.h"
#include "sheet.h"
#include "source.h"

// A character grid after swaps and turns, before shading.
struct CharGrid {
    int width = 0, height = 0;
    std::vector<std::string> rows;
    char at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return '.';
        return rows[(size_t)y][(size_t)x];
    }
};

CharGrid arrange(const Sprite& sprite, const Placement& p, bool with_swaps);

// Colour of every pixel of the grid (clear pixels are black).
std::vector<Rgb> shade_grid(const CharGrid& grid, const SpriteFile& file, const Palette& palette,
                            const std::string& place);

void place_sprite(SheetPair& sheets, const SpriteFile& file, const Placement& p, const Palette& palette);
