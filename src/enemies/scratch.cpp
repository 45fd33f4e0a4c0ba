// SPDX-License-Identifier: GPL-3.0-or-later
#include "enemies/scratch.h"

#include "gfx/blit.h"

// Makes scratch surfaces, which the caller must free, and draws tiles or whole surfaces, turning
// away null inputs and off-target positions first.
SDL_Surface* make_keyed_surface(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, 0, 0, 0, 0);
    if (s == nullptr) return nullptr;
    SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 0, 0, 0));
    return s;
}

// Touching counts as outside: at x = -w the picture's last column falls on -1.
static bool lands_outside(const SDL_Surface* dst, int x, int y, int w, int h) {
    return x >= dst->w || y >= dst->h || x <= -w || y <= -h;
}

void draw_tile(Tile** tiles, int n, SDL_Surface* surface, int x, int y) {
    if (tiles == nullptr || surface == nullptr || n < 0 || n >= TILE_COUNT) return;
    const Tile* tile = tiles[n];
    if (tile == nullptr || lands_outside(surface, x, y, tile->w, tile->h)) return;
    tile->draw(x, y, surface);
}

void blit_whole(SDL_Surface* src, SDL_Surface* dst, int x, int y) {
    if (src == nullptr || dst == nullptr || lands_outside(dst, x, y, src->w, src->h)) return;
    // Narrowing must follow the outside test, or x = 65536 would become 0 and show at the left
    // edge.
    SDL_Rect at = {(Sint16)x, (Sint16)y, 0, 0};
    picture_blit(src, nullptr, dst, &at);
}
