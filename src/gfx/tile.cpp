// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/tile.h"

#include "gfx/blit.h"
#include "gfx/picture.h"

namespace {

bool covers_its_box(const SDL_Surface* sheet, int x, int y, int w, int h) {
    if (sheet == nullptr || !picture_in_draw_format(sheet) || SDL_MUSTLOCK(sheet)) return false;
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > sheet->w || y + h > sheet->h) return false;
    if ((sheet->flags & SDL_SRCALPHA) != 0 && sheet->format->alpha != 255) return false;
    if ((sheet->flags & SDL_SRCCOLORKEY) == 0) return true;
    // The colour alone decides, whatever the top byte holds.
    const Uint32 key = sheet->format->colorkey & 0xFFFFFF;
    for (int r = 0; r < h; r++) {
        const Uint32* row = (const Uint32*)((const Uint8*)sheet->pixels + (size_t)(y + r) * sheet->pitch) + x;
        for (int c = 0; c < w; c++)
            if ((row[c] & 0xFFFFFF) == key) return false;
    }
    return true;
}

}  // namespace

Tile::Tile(SDL_Surface* sheet_, int x_, int y_, int w_, int h_)
    : sheet(sheet_), x((Sint16)x_), y((Sint16)y_), w((Uint16)w_), h((Uint16)h_),
      opaque(covers_its_box(sheet_, x_, y_, w_, h_)) {}

void Tile::draw(int dx, int dy, SDL_Surface* surface) const {
    SDL_Rect src = {x, y, w, h};
    SDL_Rect dst = {(Sint16)dx, (Sint16)dy, 0, 0};
    picture_blit(sheet, &src, surface, &dst);
}

void Tile::draw_cut(int dx, int dy, SDL_Surface* surface, int cut) const {
    int width = w;
    // Cut beyond either side leaves nothing to draw (a wider cut would wrap
    // the Uint16 width and draw a strip of the whole sheet).
    if (cut >= width || cut <= -width) return;
    SDL_Rect src = {x, y, w, h};
    SDL_Rect dst = {(Sint16)dx, (Sint16)dy, 0, 0};
    if (cut > 0) {
        src.w = (Uint16)(width - cut);
        dst.x = (Sint16)(dx + cut);
    } else if (cut < 0) {
        src.x = (Sint16)(x - cut);
        src.w = (Uint16)(width + cut);
    }
    picture_blit(sheet, &src, surface, &dst);
}
