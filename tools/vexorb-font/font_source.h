// SPDX-License-Identifier: GPL-3.0-or-later
// The font sheet's text source: glyphs drawn as 5x7 pixel art, one block per
// character code, plus the colour of each glyph row.
#pragma once

#include <array>
#include <string>

constexpr int GLYPH_COLUMNS = 5;  // drawn part of the 6x8 cell
constexpr int GLYPH_ROWS = 7;
constexpr int FIRST_CODE = 32;
constexpr int LAST_CODE = 126;

struct FontSource {
    // Row colours, top to bottom (the tool tints the glyphs by row).
    std::array<std::array<int, 3>, GLYPH_ROWS> shade;
    // bits[code][row] has bit c set for a lit pixel in column c.
    std::array<std::array<unsigned, GLYPH_ROWS>, 128> bits{};
    std::array<bool, 128> defined{};
};

// Reads the source; on a fault returns false with "file:line: what" in error.
bool font_source_read(const std::string& path, FontSource& font, std::string& error);
