// SPDX-License-Identifier: GPL-3.0-or-later
// What blitting one tile does to the solid pixels of a probe picture (32-bit,
// black colour key), learnt by blitting it with SDL and kept for as long as
// the tile's sheet stays the same. The probes combine these row masks instead
// of blitting, which gives the same pixels as long as every tile involved is
// a plain keyed copy.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <vector>

#include "gfx/tile.h"

struct TileEffect {
    // Every pixel is either left alone or set to a value that does not
    // depend on what lay under it. Only then does cover/solid say what the
    // blit does to any picture; otherwise only solid is meaningful, for a
    // black picture.
    bool exact;
    bool blank;                 // writes no pixel at all
    uint32_t cover[TILE_SIZE];  // bit x of row y: the blit writes pixel (x, y)
    uint32_t solid[TILE_SIZE];  // ... and leaves it not black on a black picture
    // Bounding box of solid, right and bottom exclusive; empty when
    // solid_left == solid_right.
    int solid_left, solid_top, solid_right, solid_bottom;
};

class TileEffects {
public:
    // target_flags: the SDL_CreateRGBSurface flags of the pictures drawn on.
    explicit TileEffects(Uint32 target_flags);
    ~TileEffects();
    TileEffects(const TileEffects&) = delete;
    TileEffects& operator=(const TileEffects&) = delete;

    // Sheets may have changed since: every tile is checked against its sheet
    // again at its first use after this.
    void next_frame() { frame++; }

    // The effect of tile t of the set; null when it cannot be described
    // (no tile, larger than 16x16, a sheet that must be locked, no scratch
    // surfaces).
    const TileEffect* of(Tile** tile_set, int t);

private:
    struct Entry {
        const Tile* tile = nullptr;
        unsigned checked = 0;  // frame of the last check
        bool usable = false;
        TileEffect effect;
        std::vector<Uint8> snapshot;  // everything of the sheet the blit reads
    };
    bool take_snapshot(const Tile* tile, std::vector<Uint8>& out) const;
    bool learn(const Tile* tile, TileEffect& out);

    Uint32 target_flags;
    unsigned frame = 1;
    std::vector<Entry> entries;
    std::vector<Uint8> fresh;
    SDL_Surface* canvas[3] = {nullptr, nullptr, nullptr};
};
