// SPDX-License-Identifier: GPL-3.0-or-later
// The one walk through what Map::draw puts into a window, in drawing order.
// The view and the probe pictures hand it a painter that blits; the probes'
// shortcut hands it one that combines bit masks instead. Either way the same
// blits are made in the same order, so both see the same picture.
//
// A painter provides:
//   bool stopped() const                      gave up; the walk ends early
//   void tile(tile_set, t, sx, sy)            Tile::draw of tile t (0..499)
//   void tile_cut(tile_set, t, sx, sy, cut)   Tile::draw_cut of tile t
//   void smoke(map, tile_set, left, top, w, h) the smoke layer
//   void bullet(e, tile_set, left, top)       and burst, turret (with the
//   void burst(e, tile_set, left, top)        base tile), tank, wreck: the
//   void turret(e, tile_set, base, left, top) kind's draw operation for an
//   void tank(e, tile_set, left, top)         enemy inside its kind's window
// Cells are only visited where they overlap the painter's area (a part of
// the window); everything else is the painter's to skip or not.
#pragma once

#include "util/units.h"
#include "world/map.h"

namespace map_paint {

inline long long floor_div(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) q--;
    return q;
}

// Indices i in 0..count-1 whose cell at offset + i * size overlaps the span
// 0..span-1: -size < offset + i * size < span.
inline void visible_range(long long offset, int size, int count, int span, int& first, int& last) {
    long long lo = floor_div(-size - offset, size) + 1;
    long long hi = -floor_div(-(span - offset), size) - 1;  // ceil(...) - 1
    if (lo < 0) lo = 0;
    if (hi > count - 1) hi = count - 1;
    first = (int)lo;
    last = (int)hi;
}

inline bool touches(const PaintArea& a, int x, int y, int w, int h) {
    return x < a.x + a.w && a.x < x + w && y < a.y + a.h && a.y < y + h;
}

}  // namespace map_paint

template <class Painter>
void Map::paint_tiles(Painter& p, Tile** tile_set, int left, int top, int w, int h,
                      const PaintArea& area) const {
    using namespace map_paint;
    if (tile_set[0]->w == 0 || tile_set[0]->h == 0) return;
    const int cw = tile_set[0]->w;
    const int ch = tile_set[0]->h;
    // Cells that miss the area are skipped. The area lies inside the window
    // (the whole window for the view), so every cell left is one the window
    // shows.
    const int ax = area.x, ay = area.y, aw = area.w, ah = area.h;
    int r0, r1, c0, c1;

    // The tile cells drawn: those that overlap the area.
    int tr0, tr1, tc0, tc1;
    visible_range(-(long long)top - ay, ch, height, ah, tr0, tr1);
    visible_range(-(long long)left - ax, cw, width, aw, tc0, tc1);

    // Whether the tile cells of rows fr0..fr1 under map pixels mx..mx+cw-1
    // are all drawn and all opaque cell-sized tiles (doors slide and switches
    // may be missing: neither counts).
    auto covered = [&](long long mx, int fr0, int fr1) {
        int fc0 = (int)floor_div(mx, cw);
        int fc1 = (int)floor_div(mx + cw - 1, cw);
        if (fc0 < tc0 || fc1 > tc1) return false;
        for (int r = fr0; r <= fr1; r++) {
            const int* row = grid + (long long)r * width;
            for (int c = fc0; c <= fc1; c++) {
                int t = animated_tile(row[c]);
                if (t < 0 || t >= TILE_COUNT || t == TILE_DOOR_LEFT || t == TILE_DOOR_RIGHT || is_switch_tile(t))
                    return false;
                const Tile* tile = tile_set[t];
                if (!tile->opaque || tile->w != cw || tile->h != ch) return false;
            }
        }
        return true;
    };

    // Background, three-quarter speed, each product truncated toward zero.
    // A background tile whose whole box the tile layer then covers with
    // opaque tiles is never seen, and is not drawn.
    if (background >= 0 && background <= 2) {
        int bx = -(int)(0.75 * left);
        int by = -(int)(0.75 * top);
        visible_range((long long)by - ay, ch, height, ah, r0, r1);
        visible_range((long long)bx - ax, cw, width, aw, c0, c1);
        // Rows above row 10 stay open sky.
        if (r0 < 10) r0 = 10;
        for (int r = r0; r <= r1 && !p.stopped(); r++) {
            int t;
            int b = background == 0 || background == 1 ? background : 2;
            if (r == 10) {
                t = BACKGROUND_TOP_TILES[b];
            } else if (b < 2 || (r & 6) != 0) {
                t = BACKGROUND_FILL_TILES[b];
            } else if (anim_phase >= 2) {
                t = BACKGROUND_WAVE_TILES[0];
            } else {
                // The wave runs through twelve pictures during phases 0 and 1
                // and rests for the other six.
                int k = (24 * anim_phase + anim_tick) / 4;
                if (k > 11) k = 11;
                t = BACKGROUND_WAVE_TILES[k];
            }
            int sy = by + r * ch;
            // The tile rows under this background row, and whether each of
            // them is drawn at all.
            int fr0 = (int)floor_div((long long)sy + top, ch);
            int fr1 = (int)floor_div((long long)sy + top + ch - 1, ch);
            bool rows_drawn = fr0 >= tr0 && fr1 <= tr1;
            for (int c = c0; c <= c1; c++) {
                int sx = bx + c * cw;
                if (rows_drawn && covered((long long)sx + left, fr0, fr1)) continue;
                p.tile(tile_set, t, sx, sy);
            }
        }
    }

    // Tiles.
    for (int r = tr0; r <= tr1 && !p.stopped(); r++) {
        int sy = r * ch - top;
        const int* row = grid + (long long)r * width;
        for (int c = tc0; c <= tc1; c++) {
            int t = animated_tile(row[c]);
            if (t < 0 || t >= TILE_COUNT) continue;
            int sx = c * cw - left;
            if (t == TILE_DOOR_LEFT || t == TILE_DOOR_RIGHT) {
                // The halves slide apart, each losing what leaves its cell.
                int cut = door_cut(c, r);
                p.tile_cut(tile_set, t, sx, sy, t == TILE_DOOR_LEFT ? -cut : cut);
            } else if (is_switch_tile(t)) {
                // Only a switch the loader made is drawn.
                List<Switch> view(switches);
                Switch* s;
                while (view.iterate(s)) {
                    if (s->x == c && s->y == r)
                        p.tile(tile_set, s->lit != 0 ? t + SWITCH_LIT_OFFSET : t, sx, sy);
                }
            } else {
                p.tile(tile_set, t, sx, sy);
            }
        }
    }

    if (!p.stopped()) p.smoke(*this, tile_set, left, top, w, h);
}

template <class Painter>
void Map::paint_enemy(Painter& p, const Enemy& e, Tile** tile_set, int left, int top, int w,
                      int h) const {
    switch (e.kind) {
        case ENEMY_BULLET: {
            // Bullet bounds in 1/512 pixel need more than int near the far edges.
            long long bullet_left = (long long)(left - 16) * SUBPIXELS;
            long long bullet_right = (long long)(left + w) * SUBPIXELS;
            long long bullet_top = (long long)(top - 16) * SUBPIXELS;
            long long bullet_bottom = (long long)(top + h) * SUBPIXELS;
            if (bullet_left < e.x && e.x < bullet_right && bullet_top < e.y && e.y < bullet_bottom)
                p.bullet(e, tile_set, left, top);
            break;
        }
        case ENEMY_TURRET:
        case ENEMY_SMART_TURRET:
            if (left - 16 < e.x && e.x < left + w && top - 16 < e.y && e.y < top + h) {
                // The stored tile, not the animated one.
                p.turret(e, tile_set, tile_at(e.x / 16, e.y / 16), left, top);
            }
            break;
        case ENEMY_TANK:
        case ENEMY_TANK_WRECK:
            if (left - 32 < e.x && e.x < left + w + 32 && top - 32 < e.y && e.y < top + h + 32)
                p.tank(e, tile_set, left, top);
            break;
        case ENEMY_BULLET_BURST:
            if (left - 16 < e.x && e.x < left + w && top - 16 < e.y && e.y < top + h)
                p.burst(e, tile_set, left, top);
            break;
        default:
            // Cannons are seen only through their grid tile.
            break;
    }
}

template <class Painter>
void Map::paint_enemies(Painter& p, Tile** tile_set, int left, int top, int w, int h,
                        const Enemy* except) const {
    List<Enemy> view(enemies);
    Enemy* e;
    while (!p.stopped() && view.iterate(e)) {
        if (e != except) paint_enemy(p, *e, tile_set, left, top, w, h);
    }
}

// Blits into a surface. With cull set, drawings that cannot reach the area
// are skipped; the smoke is drawn whole (its puffs are stamped in turn onto
// one scratch picture) unless it is known to draw nothing.
struct SurfacePainter {
    SDL_Surface* surface;
    PaintArea area;
    bool cull;
    bool with_smoke = true;

    bool stopped() const { return false; }
    bool reaches(int x, int y, int w, int h) const {
        return !cull || map_paint::touches(area, x, y, w, h);
    }
    bool reaches(const Enemy& e, Tile** tile_set, int left, int top) const {
        if (!cull) return true;
        PictureBox box = picture_box(e, tile_set);
        return map_paint::touches(area, box.x - left, box.y - top, box.w, box.h);
    }
    void tile(Tile** tile_set, int t, int sx, int sy) {
        if (t < 0 || t >= TILE_COUNT) return;
        const Tile* tile = tile_set[t];
        if (reaches(sx, sy, tile->w, tile->h)) tile->draw(sx, sy, surface);
    }
    void tile_cut(Tile** tile_set, int t, int sx, int sy, int cut) {
        const Tile* tile = tile_set[t];
        if (reaches(sx, sy, tile->w, tile->h)) tile->draw_cut(sx, sy, surface, cut);
    }
    void smoke(const Map& map, Tile** tile_set, int left, int top, int w, int h) {
        if (with_smoke) map.draw_smoke(surface, tile_set, left, top, w, h);
    }
    void bullet(const Enemy& e, Tile** tile_set, int left, int top) {
        if (reaches(e, tile_set, left, top)) e.bullet_draw(surface, tile_set, left, top);
    }
    void burst(const Enemy& e, Tile** tile_set, int left, int top) {
        if (reaches(e, tile_set, left, top)) e.burst_draw(surface, tile_set, left, top);
    }
    void turret(const Enemy& e, Tile** tile_set, int base, int left, int top) {
        if (!reaches(e, tile_set, left, top)) return;
        if (e.kind == ENEMY_TURRET)
            e.turret_draw(surface, tile_set, base, left, top);
        else
            e.smart_turret_draw(surface, tile_set, base, left, top);
    }
    void tank(const Enemy& e, Tile** tile_set, int left, int top) {
        if (!reaches(e, tile_set, left, top)) return;
        if (e.kind == ENEMY_TANK)
            e.tank_draw(surface, tile_set, left, top);
        else
            e.wreck_draw(surface, tile_set, left, top);
    }
};
