// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing a rectangle of the map. The same routine paints the play view with
// the colour tiles and the collision pictures with the mask tiles, many times
// a frame, so cells outside the window are skipped before any blit.
#include "gfx/blit.h"
#include "util/units.h"
#include "world/map.h"
#include "world/map_paint.h"

void Map::draw(SDL_Surface* surface, Tile** tile_set, int left, int top, int w, int h,
               const Enemy* except) const {
    SurfacePainter painter{surface, {0, 0, w, h}, false};
    paint_tiles(painter, tile_set, left, top, w, h, painter.area);
    paint_enemies(painter, tile_set, left, top, w, h, except);
}

void Map::draw_tiles(SDL_Surface* surface, Tile** tile_set, int left, int top, int w,
                     int h) const {
    SurfacePainter painter{surface, {0, 0, w, h}, false};
    paint_tiles(painter, tile_set, left, top, w, h, painter.area);
}

int Map::door_cut(int column, int row) const {
    // The last matching door counts.
    int cut = 0;
    List<Door> view(doors);
    Door* d;
    while (view.iterate(d)) {
        if (d->y == row && (d->x == column || d->x == column - 1)) cut = d->opening;
    }
    return cut;
}

void Map::draw_smoke(SDL_Surface* surface, Tile** tile_set, int left, int top, int w,
                     int h) const {
    SDL_Surface* puff = nullptr;

    // The puff surface is never cleared: each picture is stamped over what
    // earlier puffs left, visible or not. Stamping a picture again covers
    // its own earlier stamp, so only the order of the last stamp of each of
    // the three pictures matters; stamps are therefore held back until a
    // puff is actually shown, which spares the blits (and the surface) of
    // puffs off the window.
    // 272..274 in play; a hand-made negative age could reach 270 and 271.
    int pending[5];
    int pending_count = 0;
    List<SmokeParticle> view(smoke);
    SmokeParticle* p;
    while (view.iterate(p)) {
        int t = SMOKE_FIRST_TILE + (p->age / 8) % 3;
        int k = 0;
        while (k < pending_count && pending[k] != t) k++;
        if (k < pending_count) {
            for (; k + 1 < pending_count; k++) pending[k] = pending[k + 1];
            pending[pending_count - 1] = t;
        } else {
            pending[pending_count++] = t;
        }

        int sx = p->x / SUBPIXELS - left;
        int sy = p->y / SUBPIXELS - top;
        if (!(-16 < sx && sx < w && -16 < sy && sy < h)) continue;

        if (puff == nullptr) {
            // Made when the first puff is shown; all black, that is clear.
            puff = SDL_CreateRGBSurface(SDL_SWSURFACE | SDL_SRCALPHA, 16, 16, 32, 0, 0, 0, 0);
            if (puff == nullptr) return;
            SDL_SetColorKey(puff, SDL_SRCCOLORKEY, SDL_MapRGB(puff->format, 0, 0, 0));
        }
        for (k = 0; k < pending_count; k++) tile_set[pending[k]]->draw(0, 0, puff);
        pending_count = 0;

        long long fade = 255 - (long long)p->age;
        long long alpha = fade * fade / 255;
        if (alpha < 0) alpha = 0;
        if (alpha > 255) alpha = 255;
        SDL_SetAlpha(puff, SDL_SRCALPHA, (Uint8)alpha);
        SDL_Rect dst = {(Sint16)sx, (Sint16)sy, 0, 0};
        picture_blit(puff, nullptr, surface, &dst);
    }
    if (puff != nullptr) SDL_FreeSurface(puff);
}

int Map::animated_tile(int t) const {
    bool odd = (anim_phase & 1) != 0;
    bool late_phase = anim_phase > 3;
    switch (t) {
        case 110: return anim_tick > 16 ? 111 : anim_tick > 8 ? 112 : 110;
        case 64: return anim_tick > 16 ? 66 : anim_tick > 8 ? 65 : 64;
        case 67: return odd ? 69 : 67;
        case 68: return odd ? 70 : 68;
        case 26: return anim_tick > 12 ? (odd ? 25 : 24) : 26;
        case 146: return anim_tick > 12 ? (odd ? 145 : 144) : 146;
        case 27: return odd ? 28 : 27;
        case 147: return odd ? 148 : 147;
        case 115:
        case 130: return late_phase ? -1 : t;
        case 32: case 33: case 36: case 37:
        case 422: case 423:
        case 162: case 163: case 166: case 167: return late_phase ? t - 2 : t;
        case 76:
        case 150: {
            // Pulses hidden, +3, +2, +1, 0, +1, +2, +3 over four phases.
            static const int early[4] = {-1, 2, 0, 2};
            static const int late[4] = {3, 1, 1, 3};
            int q = anim_phase % 4;
            if (anim_tick > 12) return t + late[q];
            return early[q] < 0 ? -1 : t + early[q];
        }
        default: return t;
    }
}
