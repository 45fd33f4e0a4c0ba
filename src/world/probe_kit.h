// SPDX-License-Identifier: GPL-3.0-or-later
// What the probes keep between calls: the scratch pictures and the tiles'
// bit masks, for the probe pictures and for the smoke's scratch picture.
#pragma once

#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "util/units.h"
#include "world/map.h"
#include "world/tile_effect.h"

class ProbeKit {
public:
    ProbeKit() = default;
    ~ProbeKit() {
        if (a != nullptr) SDL_FreeSurface(a);
        if (b != nullptr) SDL_FreeSurface(b);
    }
    ProbeKit(const ProbeKit&) = delete;
    ProbeKit& operator=(const ProbeKit&) = delete;

    // Map::cycle's two 64x64 scratch pictures, made at its first frame.
    SDL_Surface* a = nullptr;
    SDL_Surface* b = nullptr;
    TileEffects tiles{SDL_SWSURFACE};
    TileEffects game_tiles{SDL_SRCALPHA};  // the Game's pictures are made so
    TileEffects puffs{SDL_SWSURFACE | SDL_SRCALPHA};

    // Every record of the enemy list in list order, with its position in
    // whole pixels, kept up to date through a pass: a bullet's probe looks
    // closer only at those near it. The positions are held apart, limited
    // to +-2^30 (still far from every probe window), for a quick scan.
    std::vector<const Enemy*> spot_records;
    std::vector<int> spot_x, spot_y;

    void index(const List<Enemy>& enemies) {
        size_t count = 0;
        for (const ListNode<Enemy>* n = enemies.head; n != nullptr; n = n->next) count++;
        spot_records.resize(count);
        spot_x.resize(count);
        spot_y.resize(count);
        size_t i = 0;
        for (const ListNode<Enemy>* n = enemies.head; n != nullptr; n = n->next, i++) {
            spot_records[i] = n->data;
            respot(i, n->data);
        }
    }
    // Record i of the list has moved (its own frame ran).
    void respot(size_t i, const Enemy* e) {
        bool bullet = e->kind == ENEMY_BULLET;
        spot_x[i] = limited(bullet ? e->x / SUBPIXELS : e->x);
        spot_y[i] = limited(bullet ? e->y / SUBPIXELS : e->y);
    }

    // Calls f(record) for every record whose position lies in the square
    // of 129 x 129 pixels from (x, y), in list order, until f returns false.
    template <typename F>
    void near(int x, int y, F f) const {
        const size_t count = spot_records.size();
        const int* xs = spot_x.data();
        const int* ys = spot_y.data();
        for (size_t base = 0; base < count; base += 64) {
            size_t end = count - base < 64 ? count : base + 64;
            uint64_t hits = 0;
            size_t i = base;
#if defined(__SSE2__)
            // Unsigned d <= 128 as a signed compare with the top bit flipped.
            const __m128i flip = _mm_set1_epi32((int)0x80000000u);
            const __m128i limit = _mm_set1_epi32((int)(0x80000000u + 129u));
            const __m128i vx = _mm_set1_epi32(x), vy = _mm_set1_epi32(y);
            for (; i + 4 <= end; i += 4) {
                __m128i dx = _mm_xor_si128(
                    _mm_sub_epi32(_mm_loadu_si128((const __m128i*)(xs + i)), vx), flip);
                __m128i dy = _mm_xor_si128(
                    _mm_sub_epi32(_mm_loadu_si128((const __m128i*)(ys + i)), vy), flip);
                __m128i in = _mm_and_si128(_mm_cmplt_epi32(dx, limit), _mm_cmplt_epi32(dy, limit));
                hits |= (uint64_t)_mm_movemask_ps(_mm_castsi128_ps(in)) << (i - base);
            }
#endif
            for (; i < end; i++) {
                uint64_t in = ((unsigned)(xs[i] - x) <= 128u) & ((unsigned)(ys[i] - y) <= 128u);
                hits |= in << (i - base);
            }
            for (; hits != 0; hits &= hits - 1)
                if (!f(spot_records[base + __builtin_ctzll(hits)])) return;
        }
    }

    void next_frame() {
        tiles.next_frame();
        game_tiles.next_frame();
        puffs.next_frame();
        smoke_known = false;
    }

    // Whether no smoke puff can put a single non-black pixel into a probe
    // picture this frame: every puff picture the smoke stamps is a plain
    // copy that writes nothing but black, so the puff stays all colour key.
    bool smoke_is_clear(const List<SmokeParticle>& smoke, Tile** mask_set) {
        if (!smoke_known || smoke_set != mask_set) {
            smoke_known = true;
            smoke_set = mask_set;
            smoke_clear = true;
            // The pictures the present puffs stamp: 272..274 in play, and a
            // hand-made negative age can reach 270 and 271 (solid tank
            // barrels in the mask sheet).
            bool used[5] = {false, false, false, false, false};
            List<SmokeParticle> view(smoke);
            SmokeParticle* p;
            while (view.iterate(p)) used[(p->age / 8) % 3 + 2] = true;
            for (int k = 0; k < 5; k++) {
                if (!used[k]) continue;
                const TileEffect* fx = puffs.of(mask_set, SMOKE_FIRST_TILE - 2 + k);
                if (fx == nullptr || !fx->exact || fx->solid_left != fx->solid_right)
                    smoke_clear = false;
            }
        }
        return smoke_clear;
    }

private:
    static int limited(int v) {
        return v < -(1 << 30) ? -(1 << 30) : v > (1 << 30) ? (1 << 30) : v;
    }

    bool smoke_known = false;
    bool smoke_clear = false;
    Tile** smoke_set = nullptr;
};
