// SPDX-License-Identifier: GPL-3.0-or-later
// The picture sources kept as text under data/title/: big letter shapes
// drawn on a coarse grid, and small pixel-art sprites with a colour legend.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "canvas.h"

// Letter cells: '#' solid, '.' empty, '/' and '\' half cells cut along that
// diagonal. Which half of a diagonal cell is filled follows from its
// neighbours: the side that touches more solid edges.
enum Cell { CELL_EMPTY, CELL_FULL, CELL_UPPER_LEFT, CELL_UPPER_RIGHT, CELL_LOWER_LEFT, CELL_LOWER_RIGHT };

struct Glyph {
    int columns = 0, rows = 0;
    std::vector<Cell> cells;  // rows x columns
    Cell at(int c, int r) const {
        if (c < 0 || r < 0 || c >= columns || r >= rows) return CELL_EMPTY;
        return cells[(size_t)r * columns + c];
    }
    Mask render(int cell_size) const;
};

struct GlyphSet {
    std::map<char, Glyph> glyphs;
    // Letters side by side with spacing pixels between them; a space is half
    // a letter wide. Unknown characters are left out.
    Mask render_text(const std::string& text, int cell_size, int spacing) const;
};

struct Sprite {
    int width = 0, height = 0;
    std::vector<Rgb> colour;
    std::vector<uint8_t> opaque;
    void draw(Canvas& canvas, int x, int y) const;
};

struct SpriteSet {
    std::map<std::string, Sprite> sprites;
};

// On a fault these return false and set error to "path:line: what".
bool glyphs_load(const std::string& path, GlyphSet& set, std::string& error);
bool sprites_load(const std::string& path, SpriteSet& set, std::string& error);
