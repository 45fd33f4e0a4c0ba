#include "gfx/tile.h"

#include "gfx/blit.h"

Tile::Tile(SDL_Surface* sheet_, int x_, int y_, int w_, int h_)
    : sheet(sheet_), x((Sint16)x_), y((Sint16)y_), w((Uint16)w_), h((Uint16)h_) {}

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
