// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/tile_effect.h"

#include <cstring>

namespace {

// Three different pictures to blit on: a pixel that comes out as it was on
// all three is left alone, one that comes out the same on all three is
// overwritten by the tile alone. The first is the probes' own black.
const Uint32 BACKDROPS[3] = {0x00000000u, 0x00FFFFFFu, 0xFF5A3C69u};

// The snapshot is taken for every tile in use at every step, so it is
// written straight into a buffer sized once: a growing vector's insert per
// field costs many times the copying in a build without optimisation.
void put(Uint8*& at, const void* from, size_t bytes) {
    std::memcpy(at, from, bytes);
    at += bytes;
}

template <typename T>
void put(Uint8*& at, const T& value) {
    put(at, &value, sizeof(T));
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
    // The part of the rectangle that lies on the sheet.
    int bpp = f->BytesPerPixel;
    int x0 = tile->x < 0 ? 0 : tile->x;
    int y0 = tile->y < 0 ? 0 : tile->y;
    int x1 = tile->x + tile->w > s->w ? s->w : tile->x + tile->w;
    int y1 = tile->y + tile->h > s->h ? s->h : tile->y + tile->h;
    size_t colours = f->palette != nullptr ? f->palette->ncolors * sizeof(SDL_Color) : 0;
    size_t row_bytes = x0 < x1 ? size_t(x1 - x0) * bpp : 0;
    size_t rows = x0 < x1 && y0 < y1 ? size_t(y1 - y0) : 0;
    // The sheet's address, the tile's box and the sheet's format, as put below.
    size_t fixed = sizeof s + sizeof tile->x + sizeof tile->y + sizeof tile->w + sizeof tile->h +
                   sizeof s->flags + sizeof s->w + sizeof s->h + sizeof f->BitsPerPixel + sizeof f->Rmask +
                   sizeof f->Gmask + sizeof f->Bmask + sizeof f->Amask + sizeof f->colorkey +
                   sizeof f->alpha + sizeof f->palette->ncolors;
    out.resize(fixed + colours + rows * row_bytes);
    Uint8* at = out.data();
    put(at, s);
    put(at, tile->x);
    put(at, tile->y);
    put(at, tile->w);
    put(at, tile->h);
    put(at, s->flags);
    put(at, s->w);
    put(at, s->h);
    put(at, f->BitsPerPixel);
    put(at, f->Rmask);
    put(at, f->Gmask);
    put(at, f->Bmask);
    put(at, f->Amask);
    put(at, f->colorkey);
    put(at, f->alpha);
    if (f->palette != nullptr) {
        put(at, f->palette->ncolors);
        put(at, f->palette->colors, colours);
    }
    for (int y = y0; y < y0 + int(rows); y++)
        put(at, (const Uint8*)s->pixels + y * s->pitch + x0 * bpp, row_bytes);
    // Without a palette the count of its colours is not written.
    out.resize(at - out.data());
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
    if (out.solid_right == 0) out.solid_left = out.solid_right = out.solid_top = out.solid_bottom = 0;
    return true;
}

const TileEffect* TileEffects::of(Tile** tile_set, int t) {
    if (tile_set == nullptr || t < 0 || t >= TILE_COUNT) return nullptr;
    Entry& e = entries[t];
    const Tile* tile = tile_set[t];
    // Failures are remembered for the frame as well. A sheet changed after this check goes
    // unnoticed until the frame number moves on.
    if (e.checked == frame && e.tile == tile) return e.usable ? &e.effect : nullptr;
    e.checked = frame;
    e.tile = tile;
    if (tile == nullptr || !take_snapshot(tile, fresh)) {
        e.usable = false;
        e.snapshot.clear();
        return nullptr;
    }
    // An entry that failed holds no valid effect, so it is learned again whatever the snapshots
    // say.
    if (!e.usable || fresh != e.snapshot) {
        e.usable = learn(tile, e.effect);
        e.snapshot.swap(fresh);
        if (!e.usable) e.snapshot.clear();
    }
    return e.usable ? &e.effect : nullptr;
}
