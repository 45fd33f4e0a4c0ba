// SPDX-License-Identifier: GPL-3.0-or-later
#include "sprite_render.h"

#include "art_error.h"

namespace {

// Walks the output and pulls each character from the source, so every output pixel is set exactly
// once. Clockwise on a 3x2 grid, output (0,0) reads source (0,1): the bottom-left pixel lands at
// the top left of a 2x3 grid.
CharGrid turn(const CharGrid& g, TransformKind t) {
    CharGrid out;
    bool swap_size = t == T_ROT90 || t == T_ROT270;
    out.width = swap_size ? g.height : g.width;
    out.height = swap_size ? g.width : g.height;
    out.rows.assign((size_t)out.height, std::string((size_t)out.width, '.'));
    for (int y = 0; y < out.height; y++) {
        for (int x = 0; x < out.width; x++) {
            char c = '.';
            switch (t) {
                case T_ROT90: c = g.at(y, g.height - 1 - x); break;   // clockwise
                case T_ROT180: c = g.at(g.width - 1 - x, g.height - 1 - y); break;
                case T_ROT270: c = g.at(g.width - 1 - y, x); break;   // anticlockwise
                case T_FLIPX: c = g.at(g.width - 1 - x, y); break;
                case T_FLIPY: c = g.at(x, g.height - 1 - y); break;
            }
            out.rows[(size_t)y][(size_t)x] = c;
        }
    }
    return out;
}

// CharGrid::at gives '.' beyond the grid, so pixels on the sprite's own border are bevelled as if
// clear space lay past it.
bool outside_for(const CharGrid& g, int x, int y, char self, ShadeMode mode) {
    char c = g.at(x, y);
    if (c == '.') return true;
    return mode == SHADE_PLATE && c != self;
}

}  // namespace

// Order matters: swaps, then transforms as listed, then the shift, which therefore moves along the
// axes of the turned grid.
CharGrid arrange(const Sprite& sprite, const Placement& p, bool with_swaps) {
    CharGrid g;
    g.width = sprite.width;
    g.height = sprite.height;
    g.rows = sprite.rows;
    if (with_swaps && !p.swap_from.empty()) {
        for (std::string& row : g.rows) {
            for (char& c : row) {
                size_t i = p.swap_from.find(c);
                // Each pixel is looked up once, so swapping "ab" to "ba" exchanges the two letters
                // instead of chaining. swap_to must be at least as long as swap_from.
                if (i != std::string::npos) c = p.swap_to[i];
            }
        }
    }
    for (TransformKind t : p.transforms) g = turn(g, t);
    if (p.shift_x != 0 || p.shift_y != 0) {
        // The shift writes into a blank copy, so no pixel is overwritten before it is read. Clear
        // pixels may fall off the edge; drawn ones may not.
        CharGrid s = g;
        for (std::string& row : s.rows) row.assign(row.size(), '.');
        for (int y = 0; y < g.height; y++) {
            for (int x = 0; x < g.width; x++) {
                char c = g.at(x, y);
                if (c == '.') continue;
                int nx = x + p.shift_x, ny = y + p.shift_y;
                if (nx < 0 || ny < 0 || nx >= g.width || ny >= g.height)
                    throw ArtError(p.place + "shift pushes drawn pixels of '" + sprite.name + "' out of its box");
                s.rows[(size_t)ny][(size_t)nx] = c;
            }
        }
        g = s;
    }
    return g;
}

// Works on the turned grid, so the light stays at the top left however the sprite is rotated.
// Letters brought in by swaps need legend entries too.
std::vector<Rgb> shade_grid(const CharGrid& g, const SpriteFile& file, const Palette& palette,
                            const std::string& place) {
    std::vector<Rgb> out((size_t)g.width * g.height);
    for (int y = 0; y < g.height; y++) {
        for (int x = 0; x < g.width; x++) {
            char c = g.at(x, y);
            if (c == '.') continue;
            const LegendEntry& e = file.legend.at(c);
            Rgb colour;
            if (!e.is_ramp) {
                colour = palette.colour(e.name, place);
            } else {
                int level = e.level;
                if (e.mode != SHADE_FLAT) {
                    bool lit = outside_for(g, x, y - 1, c, e.mode) || outside_for(g, x - 1, y, c, e.mode);
                    bool dark = outside_for(g, x, y + 1, c, e.mode) || outside_for(g, x + 1, y, c, e.mode);
                    // With both sides open the level stays as it is: a level 3 block gets 4 at its
                    // top-left corner, 2 at its bottom-right, and keeps 3 at the other two corners
                    // and in one-pixel lines.
                    if (lit && !dark) level++;
                    if (dark && !lit) level--;
                }
                colour = palette.shade(e.name, level, place);
            }
            out[(size_t)y * g.width + x] = colour;
        }
    }
    return out;
}

void place_sprite(SheetPair& sheets, const SpriteFile& file, const Placement& p, const Palette& palette) {
    const Sprite& sprite = file.sprites.at(p.sprite);
    CharGrid g = arrange(sprite, p, true);
    std::vector<Rgb> colours = shade_grid(g, file, palette, p.place);
    // The mask sprite gets the same transforms and shift but no swaps. Sizes must match because
    // one (gx, gy) indexes both grids.
    CharGrid m = p.mask_sprite.empty() ? g : arrange(file.sprites.at(p.mask_sprite), p, false);
    if (m.width != g.width || m.height != g.height)
        throw ArtError(p.place + "mask sprite '" + p.mask_sprite + "' differs in size");
    const int s = sprite.scale;
    const int full_w = g.width * s, full_h = g.height * s;
    int from_x = 0, from_y = 0, w = full_w, h = full_h;
    // Parts are counted on the scaled sprite: at scale 2, part 1 0 starts at pixel 16 and reads
    // grid columns 8 to 15.
    if (p.part_x >= 0) {
        from_x = p.part_x * CELL;
        from_y = p.part_y * CELL;
        w = h = CELL;
        if (from_x + CELL > full_w || from_y + CELL > full_h)
            throw ArtError(p.place + "part " + std::to_string(p.part_x) + " " + std::to_string(p.part_y) +
                           " is outside sprite '" + sprite.name + "'");
    }
    // The checks above throw before this point, leaving the sheets untouched.
    sheets.claim(p.cell, w, h, p.over, p.place);
    const int ox = cell_x(p.cell), oy = cell_y(p.cell);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            int gx = (from_x + x) / s, gy = (from_y + y) / s;
            char c = g.at(gx, gy);
            char mc = m.at(gx, gy);
            // Mask and colour are independent, so a pixel can be solid without being painted.
            // Testing for '.' first keeps clear pixels out of the legend lookup.
            bool solid = !p.mask_none && mc != '.' && file.legend.at(mc).solid;
            if (c != '.') sheets.paint(ox + x, oy + y, colours[(size_t)gy * g.width + gx]);
            if (solid) sheets.solid(ox + x, oy + y);
        }
    }
}
