// SPDX-License-Identifier: GPL-3.0-or-later
// A Game's ship drawn alone and translucent: the ghost of the best run.
#include "play/game.h"
#include "util/units.h"

void Game::draw_ship_only(SDL_Surface* surface, int view_x, int view_y, Uint8 alpha) {
    if (!valid || ship_state != 0) return;
    SDL_Surface* picture = scratch_surface(draw_small, 32, 32);
    SDL_Surface* turned = scratch_surface(draw_large, 64, 64);
    if (picture == nullptr || turned == nullptr) return;
    turn_ship(tile_sheet, picture, turned);
    int sx = ship_x / SUBPIXELS - view_x;
    int sy = ship_y / SUBPIXELS - view_y;
    // Blits take 16-bit positions: a ship far off the view is left out.
    if (sx < -64 || sy < -64 || sx > surface->w + 64 || sy > surface->h + 64) return;
    SDL_SetAlpha(turned, SDL_SRCALPHA, alpha);
    SDL_Rect dst = {(Sint16)(sx - 32), (Sint16)(sy - 32), 0, 0};
    SDL_UpperBlit(turned, nullptr, surface, &dst);
    SDL_SetAlpha(turned, SDL_SRCALPHA, SDL_ALPHA_OPAQUE);
}
