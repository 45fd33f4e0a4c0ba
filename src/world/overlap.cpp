// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/overlap.h"

#include <SDL/sge.h>

bool pictures_overlap_sge(SDL_Surface* a, SDL_Surface* b) {
    sge_cdata* map_a = sge_make_cmap(a);
    sge_cdata* map_b = sge_make_cmap(b);
    bool hit = false;
    if (map_a != nullptr && map_b != nullptr) hit = sge_cmcheck(map_a, 0, 0, map_b, 0, 0) != 0;
    // Either map may exist without the other, so each is freed on its own.
    if (map_a != nullptr) sge_destroy_cmap(map_a);
    if (map_b != nullptr) sge_destroy_cmap(map_b);
    return hit;
}

// The loop reads pixels without locking, so surfaces that need a lock, differ in size or are not 4
// bytes per pixel take the SGE path.
bool pictures_overlap(SDL_Surface* a, SDL_Surface* b) {
    // Only the probes' own kind of picture is compared here.
    if (a->format->BytesPerPixel != 4 || b->format->BytesPerPixel != 4 || a->w != b->w ||
        a->h != b->h || SDL_MUSTLOCK(a) || SDL_MUSTLOCK(b))
        return pictures_overlap_sge(a, b);
    Uint32 key_a = a->format->colorkey;
    Uint32 key_b = b->format->colorkey;
    for (int y = 0; y < a->h; y++) {
        // The pitch counts bytes and may include padding, so rows are stepped through a byte
        // pointer before the cast.
        const Uint32* row_a = (const Uint32*)((const Uint8*)a->pixels + y * a->pitch);
        const Uint32* row_b = (const Uint32*)((const Uint8*)b->pixels + y * b->pitch);
        for (int x = 0; x < a->w; x++) {
            if (row_a[x] != key_a && row_b[x] != key_b) return true;
        }
    }
    return false;
}
