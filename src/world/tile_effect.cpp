// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/tile_effect.h"

#include <cstring>

namespace {

// Three different pictures to blit on: a pixel that comes out as it was on
// all three is left alone, one that comes out the same on all three is
// overwritten by the tile alone. The first is the probes' own black.
const Uint32 BACKDROPS[3] = {0x00000000u, 0x00FFFFFFu, 0xFF5A3C69u};

template <typename T>
void append(std::vector<Uint8>& out, const T& value) {
    const Uint8* p = (const Uint8*)&value;
    out.insert(out.end(), p, p + sizeof(T));
}

Uint32 pixel(const SDL_Surface* s, int x, int y) {
    return ((const Uint32*)((const Uint8*)s->pixels + y * s->pitch))[x];
}

}  // namespace

TileEffects::TileEffects(Uint32 flags) : target_flags(flags), entries(TILE_COUNT) {}

TileEffects::~TileEffects() {
    for (SDL_Surface* s : canvas)
        if (s != nullptr) SDL_FreeSurface(s);
}

bool TileEffects::take_snapshot(const Tile* tile, std::vector<Uint8>& out) const {
    out.clear();
    const SDL_Surface* s = tile->sheet;
    if (s == nullptr || tile->w > TILE_SIZE || tile->h > TILE_SIZE) return false;
    if (SDL_MUSTLOCK(s) || (s->flags & SDL_RLEACCEL) != 0 || s->pixels == nullptr) return false;
    const SDL_PixelFormat* f = s->format;
    append(out, s);
    append(out, tile->x);
    append(out, tile->y);
    append(out, tile->w);
    append(out, tile->h);
    append(out, s->flags);
    append(out, s->w);
    append(out, s->h);
    append(out, f->BitsPerPixel);
    append(out, f->Rmask);
    append(out, f->Gmask);
    append(out, f->Bmask);
    append(out, f->Amask);
    append(out, f->colorkey);
    append(out, f->alpha);
    if (f->palette != nullptr) {
        append(out, f->palette->ncolors);
        const Uint8* colours = (const Uint8*)f->palette->colors;
        out.insert(out.end(), colours, colours + f->palette->ncolors * sizeof(SDL_Color));
    }
    // The part of the rectangle that lies on the sheet.
    int bpp = f->BytesPerPixel;
    int x0 = tile->x < 0 ? 0 : tile->x;
    int y0 = tile->y < 0 ? 0 : tile->y;
    int x1 = tile->x + tile->w > s->w ? s->w : tile->x + tile->w;
    int y1 = tile->y + tile->h > s->h ? s->h : tile->y + tile->h;
    for (int y = y0; y < y1 && x0 < x1; y++) {
        const Uint8* row = (const Uint8*)s->pixels + y * s->pitch;
        out.insert(out.end(), row + x0 * bpp, row + x1 * bpp);
    }
    return true;
}

bool TileEffects::learn(const Tile* tile, TileEffect& out) {
    for (SDL_Surface*& c : canvas) {
        if (c != nullptr) continue;
        c = SDL_CreateRGBSurface(target_flags, TILE_SIZE, TILE_SIZE, 32, 0, 0, 0, 0);
        if (c == nullptr) return false;
        SDL_SetColorKey(c, SDL_SRCCOLORKEY, SDL_MapRGB(c->format, 0, 0, 0));
    }
    for (int k = 0; k < 3; k++) {
        SDL_FillRect(canvas[k], nullptr, BACKDROPS[k]);
        tile->draw(0, 0, canvas[k]);
    }
    // Blending (per-surface or per-pixel alpha) is never taken for a copy,
    // whatever the three pictures happen to show.
    const SDL_PixelFormat* f = tile->sheet->format;
    out.exact = (tile->sheet->flags & SDL_SRCALPHA) == 0 || (f->Amask == 0 && f->alpha == 255);
    out.blank = true;
    out.solid_left = out.solid_top = TILE_SIZE;
    out.solid_right = out.solid_bottom = 0;
    for (int y = 0; y < TILE_SIZE; y++) {
        uint32_t cover = 0, solid = 0;
        for (int x = 0; x < TILE_SIZE; x++) {
            Uint32 r0 = pixel(canvas[0], x, y);
            Uint32 r1 = pixel(canvas[1], x, y);
            Uint32 r2 = pixel(canvas[2], x, y);
            if (r0 == BACKDROPS[0] && r1 == BACKDROPS[1] && r2 == BACKDROPS[2]) continue;
            cover |= 1u << x;
            if (r0 != r1 || r1 != r2) out.exact = false;
            if (r0 == 0) continue;
            solid |= 1u << x;
            if (x < out.solid_left) out.solid_left = x;
            if (x + 1 > out.solid_right) out.solid_right = x + 1;
            if (y < out.solid_top) out.solid_top = y;
            out.solid_bottom = y + 1;
        }
        out.cover[y] = cover;
        out.solid[y] = solid;
        if (cover != 0) out.blank = false;
    }
    if (out.solid_right == 0)
        out.solid_left = out.solid_right = out.solid_top = out.solid_bottom = 0;
    return true;
}

const TileEffect* TileEffects::of(Tile** tile_set, int t) {
    if (tile_set == nullptr || t < 0 || t >= TILE_COUNT) return nullptr;
    Entry& e = entries[t];
    const Tile* tile = tile_set[t];
    if (e.checked == frame && e.tile == tile) return e.usable ? &e.effect : nullptr;
    e.checked = frame;
    e.tile = tile;
    if (tile == nullptr || !take_snapshot(tile, fresh)) {
        e.usable = false;
        e.snapshot.clear();
        return nullptr;
    }
    if (!e.usable || fresh != e.snapshot) {
        e.usable = learn(tile, e.effect);
        e.snapshot.swap(fresh);
        if (!e.usable) e.snapshot.clear();
    }
    return e.usable ? &e.effect : nullptr;
}
