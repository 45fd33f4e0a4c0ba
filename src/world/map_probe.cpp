// SPDX-License-Identifier: GPL-3.0-or-later
// The quick probes. A bullet can only collide where its own picture is
// solid, and a tank looks at a few pixels only, so just that rectangle of the
// probe picture is worked out. Where every blit reaching it is a plain keyed
// copy (the mask tiles always are), the tiles' row masks are combined in
// drawing order; otherwise exactly those pixels are drawn with SDL. Either
// way they are the pixels the whole 64x64 drawing would have there.
#include <cstdint>

#include "util/units.h"
#include "world/map.h"
#include "world/map_paint.h"
#include "world/overlap.h"
#include "world/probe_kit.h"

namespace {

// The solid pixels of a rectangle (at most 64 x 64) of a probe picture:
// bit j of row i is window pixel (area.x + j, area.y + i).
struct SolidArea {
    PaintArea area;
    uint64_t rows[64];

    explicit SolidArea(const PaintArea& a) : area(a) {
        for (int i = 0; i < a.h; i++) rows[i] = 0;
    }
    bool at(int x, int y) const { return ((rows[y - area.y] >> (x - area.x)) & 1) != 0; }
};

// Combines the tiles' masks into a SolidArea; gives up (stopped) at the first
// blit into the area that is not a plain copy, or that is not a single tile.
class MaskPainter {
public:
    MaskPainter(TileEffects& tiles, SolidArea& out, bool smoke_clear)
        : effects(tiles), solid(out), area(out.area), smoke_clear(smoke_clear) {}

    bool stopped() const { return failed; }

    void tile(Tile** tile_set, int t, int sx, int sy) {
        if (t < 0 || t >= TILE_COUNT) return;
        const Tile* tile = tile_set[t];
        if (!map_paint::touches(area, sx, sy, tile->w, tile->h)) return;
        const TileEffect* fx = effects.of(tile_set, t);
        if (fx == nullptr || !fx->exact) {
            failed = true;
            return;
        }
        if (!fx->blank) stamp(*fx, ~0u, sx, sy);
    }

    void tile_cut(Tile** tile_set, int t, int sx, int sy, int cut) {
        const Tile* tile = tile_set[t];
        const int width = tile->w;
        if (cut >= width || cut <= -width) return;  // Tile::draw_cut draws nothing
        if (!map_paint::touches(area, sx, sy, tile->w, tile->h)) return;
        const TileEffect* fx = effects.of(tile_set, t);
        if (fx == nullptr || !fx->exact) {
            failed = true;
            return;
        }
        if (fx->blank) return;
        // cut > 0: the left width - cut columns, moved right by cut;
        // cut < 0: the columns from -cut on, moved left by -cut.
        if (cut > 0)
            stamp(*fx, (1u << (width - cut)) - 1, sx + cut, sy);
        else if (cut < 0)
            stamp(*fx, ~0u << -cut, sx + cut, sy);
        else
            stamp(*fx, ~0u, sx, sy);
    }

    void smoke(const Map& map, Tile**, int left, int top, int w, int h) {
        if (smoke_clear) return;
        // Puffs that can show something: any that reaches the area ends the
        // shortcut. The same window test as Map::draw_smoke.
        List<SmokeParticle> view(map.smoke);
        SmokeParticle* p;
        while (view.iterate(p)) {
            int sx = p->x / SUBPIXELS - left;
            int sy = p->y / SUBPIXELS - top;
            if (!(-16 < sx && sx < w && -16 < sy && sy < h)) continue;
            if (map_paint::touches(area, sx, sy, 16, 16)) {
                failed = true;
                return;
            }
        }
    }

    void bullet(const Enemy& e, Tile** tile_set, int left, int top) {
        int t, x, y;
        e.bullet_picture(left, top, t, x, y);
        enemy_tile(tile_set, t, x, y);
    }
    void burst(const Enemy& e, Tile** tile_set, int left, int top) {
        int t, x, y;
        e.burst_picture(left, top, t, x, y);
        enemy_tile(tile_set, t, x, y);
    }
    // Turned pictures are made per drawing, not tiles: drawn for real.
    void turret(const Enemy& e, Tile** tile_set, int, int left, int top) {
        composed(e, tile_set, left, top);
    }
    void tank(const Enemy& e, Tile** tile_set, int left, int top) {
        composed(e, tile_set, left, top);
    }

private:
    // draw_tile's rules: no tile, nothing drawn.
    void enemy_tile(Tile** tile_set, int t, int x, int y) {
        if (tile_set == nullptr || t < 0 || t >= TILE_COUNT || tile_set[t] == nullptr) return;
        tile(tile_set, t, x, y);
    }
    void composed(const Enemy& e, Tile** tile_set, int left, int top) {
        PictureBox box = picture_box(e, tile_set);
        if (map_paint::touches(area, box.x - left, box.y - top, box.w, box.h)) failed = true;
    }

    // Row i of the tile lands at window row sy + i, its bit b at column
    // x + b; what the blit writes replaces what was there.
    void stamp(const TileEffect& fx, uint32_t keep, int x, int sy) {
        int shift = x - area.x;
        if (shift >= 64 || shift <= -32) return;
        int first = area.y - sy > 0 ? area.y - sy : 0;
        int end = area.y + area.h - sy < TILE_SIZE ? area.y + area.h - sy : TILE_SIZE;
        for (int i = first; i < end; i++) {
            uint64_t cover = fx.cover[i] & keep;
            if (cover == 0) continue;
            uint64_t set = fx.solid[i] & keep;
            if (shift >= 0) {
                cover <<= shift;
                set <<= shift;
            } else {
                cover >>= -shift;
                set >>= -shift;
            }
            uint64_t& row = solid.rows[sy + i - area.y];
            row = (row & ~cover) | set;
        }
    }

    TileEffects& effects;
    SolidArea& solid;
    const PaintArea area;
    const bool smoke_clear;
    bool failed = false;
};

// The area of b drawn for real, everything else of b left as it was; then
// read back. Black is the probe pictures' colour key.
void draw_area(const Map& map, SDL_Surface* b, Tile** mask_set, int left, int top, int w, int h,
               const Enemy* except, bool with_enemies, bool smoke_clear, SolidArea& out) {
    const PaintArea& a = out.area;
    SDL_Rect clip = {(Sint16)a.x, (Sint16)a.y, (Uint16)a.w, (Uint16)a.h};
    SDL_SetClipRect(b, &clip);
    SDL_FillRect(b, &clip, SDL_MapRGB(b->format, 0, 0, 0));
    // Smoke that puts nothing into mask pictures need not be drawn.
    SurfacePainter painter{b, a, true, !smoke_clear};
    map.paint_tiles(painter, mask_set, left, top, w, h, a);
    if (with_enemies) map.paint_enemies(painter, mask_set, left, top, w, h, except);
    SDL_SetClipRect(b, nullptr);
    for (int i = 0; i < a.h; i++) {
        const Uint32* row = (const Uint32*)((const Uint8*)b->pixels + (a.y + i) * b->pitch) + a.x;
        uint64_t bits = 0;
        for (int j = 0; j < a.w; j++)
            if (row[j] != 0) bits |= (uint64_t)1 << j;
        out.rows[i] = bits;
    }
}

}  // namespace

ProbeKit& Map::kit() {
    if (probe_kit == nullptr) probe_kit = new ProbeKit();
    return *probe_kit;
}

bool Map::quick_bullet_collides(const Enemy* bullet, Tile** mask_set, SDL_Surface* a,
                                SDL_Surface* b) {
    // Called on its own the sheets and records may have changed since the
    // last call.
    kit().next_frame();
    kit().index(enemies);
    return bullet_probe(bullet, mask_set, a, b);
}

void Map::quick_probe_ground(const Enemy* tank, Tile** mask_set, SDL_Surface* b, int& ground_left,
                             int& ground_right, bool& wall_left, bool& wall_right) {
    kit().next_frame();
    ground_probe(tank, mask_set, b, ground_left, ground_right, wall_left, wall_right);
}

bool Map::bullet_probe(const Enemy* bullet, Tile** mask_set, SDL_Surface* a, SDL_Surface* b) {
    ProbeKit& k = kit();
    const int left = bullet->x / SUBPIXELS - 32;
    const int top = bullet->y / SUBPIXELS - 32;
    int t, ax, ay;
    bullet->bullet_picture(left, top, t, ax, ay);
    // Picture A is the bullet alone on black: without a tile it is empty.
    if (mask_set == nullptr || t < 0 || t >= TILE_COUNT || mask_set[t] == nullptr) return false;
    const TileEffect* own = k.tiles.of(mask_set, t);
    if (own == nullptr) {
        probe_stats.full++;
        return bullet_collides(bullet, mask_set, a, b);
    }
    if (own->solid_left == own->solid_right) return false;

    SolidArea area({ax + own->solid_left, ay + own->solid_top, own->solid_right - own->solid_left,
                    own->solid_bottom - own->solid_top});
    const bool smoke_clear = k.smoke_is_clear(smoke, mask_set);
    MaskPainter painter(k.tiles, area, smoke_clear);
    paint_tiles(painter, mask_set, left, top, 64, 64, area.area);
    // Every kind's window lies within 32 pixels of the 64x64 one; records
    // farther off cannot be drawn into it.
    k.near(left - 32, top - 32, [&](const Enemy* e) {
        if (e != bullet) paint_enemy(painter, *e, mask_set, left, top, 64, 64);
        return !painter.stopped();
    });
    if (painter.stopped()) {
        probe_stats.clipped++;
        draw_area(*this, b, mask_set, left, top, 64, 64, bullet, true, smoke_clear, area);
    } else {
        probe_stats.masks++;
    }
    for (int i = 0; i < area.area.h; i++) {
        uint64_t mine = (uint64_t)own->solid[own->solid_top + i] >> own->solid_left;
        if ((area.rows[i] & mine) != 0) return true;
    }
    return false;
}

void Map::ground_probe(const Enemy* tank, Tile** mask_set, SDL_Surface* b, int& ground_left,
                       int& ground_right, bool& wall_left, bool& wall_right) {
    ProbeKit& k = kit();
    const int left = tank->x - 32;
    const int top = tank->y - 32;
    // Columns 24 and 40 from row 32 down, and (16, 28), (48, 28).
    SolidArea area({16, 28, 33, 36});
    const bool smoke_clear = k.smoke_is_clear(smoke, mask_set);
    MaskPainter painter(k.tiles, area, smoke_clear);
    paint_tiles(painter, mask_set, left, top, 64, 64, area.area);
    if (painter.stopped()) {
        probe_stats.clipped++;
        draw_area(*this, b, mask_set, left, top, 64, 64, nullptr, false, smoke_clear, area);
    } else {
        probe_stats.masks++;
    }
    ground_left = ground_right = -1;
    for (int i = 32; i < 64 && (ground_left == -1 || ground_right == -1); i++) {
        if (ground_left == -1 && area.at(24, i)) ground_left = i - 45;
        if (ground_right == -1 && area.at(40, i)) ground_right = i - 45;
    }
    if (ground_left == -1) ground_left = 19;
    if (ground_right == -1) ground_right = 19;
    wall_left = area.at(16, 28);
    wall_right = area.at(48, 28);
}

void Map::begin_probe_frame() {
    kit().next_frame();
    kit().index(enemies);
}

bool Map::tile_shape(Tile** mask_set, int t, int x, int y, ProbeShape& out) {
    if (mask_set == nullptr || t < 0 || t >= TILE_COUNT || mask_set[t] == nullptr) return false;
    const TileEffect* fx = kit().game_tiles.of(mask_set, t);
    if (fx == nullptr || x < 0 || y < 0 || x + TILE_SIZE > 64 || y + TILE_SIZE > 64) return false;
    out.left = out.right = out.top = out.bottom = 0;
    if (fx->solid_left == fx->solid_right) return true;
    for (int i = fx->solid_top; i < fx->solid_bottom; i++) out.rows[y + i] = (uint64_t)fx->solid[i] << x;
    out.left = x + fx->solid_left;
    out.right = x + fx->solid_right;
    out.top = y + fx->solid_top;
    out.bottom = y + fx->solid_bottom;
    return true;
}

bool Map::shape_meets(const ProbeShape& shape, Tile** mask_set, int left, int top, int w, int h,
                      SDL_Surface* picture) {
    if (shape.left >= shape.right || shape.top >= shape.bottom) return false;
    ProbeKit& k = kit();
    SolidArea area({shape.left, shape.top, shape.right - shape.left, shape.bottom - shape.top});
    const bool smoke_clear = k.smoke_is_clear(smoke, mask_set);
    MaskPainter painter(k.game_tiles, area, smoke_clear);
    paint_tiles(painter, mask_set, left, top, w, h, area.area);
    // Every kind's window lies within 32 pixels of one up to 64 x 64;
    // records farther off cannot be drawn into it.
    k.near(left - 32, top - 32, [&](const Enemy* e) {
        paint_enemy(painter, *e, mask_set, left, top, w, h);
        return !painter.stopped();
    });
    if (painter.stopped()) {
        probe_stats.clipped++;
        draw_area(*this, picture, mask_set, left, top, w, h, nullptr, true, smoke_clear, area);
    } else {
        probe_stats.masks++;
    }
    for (int i = 0; i < area.area.h; i++)
        if ((area.rows[i] & (shape.rows[shape.top + i] >> shape.left)) != 0) return true;
    return false;
}
