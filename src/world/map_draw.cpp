// Drawing a rectangle of the map. The same routine paints the play view with
// the colour tiles and the collision pictures with the mask tiles, many times
// a frame, so cells outside the window are skipped before any blit.
#include "world/map.h"

namespace {

long long floor_div(long long a, long long b) {
    long long q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) q--;
    return q;
}

// Indices i in 0..count-1 whose cell at offset + i * size overlaps a window
// 0..window-1: -size < offset + i * size < window.
void visible_range(long long offset, int size, int count, int window, int& first, int& last) {
    long long lo = floor_div(-size - offset, size) + 1;
    long long hi = -floor_div(-(window - offset), size) - 1;  // ceil(...) - 1
    if (lo < 0) lo = 0;
    if (hi > count - 1) hi = count - 1;
    first = (int)lo;
    last = (int)hi;
}

bool is_switch_tile(int t) {
    return (t >= 116 && t <= 119) || (t >= 136 && t <= 139) || (t >= 156 && t <= 159);
}

void blit_tile(Tile** tile_set, int t, SDL_Surface* surface, int x, int y) {
    if (t < 0 || t >= TILE_COUNT) return;
    tile_set[t]->draw(x, y, surface);
}

}  // namespace

void Map::draw(SDL_Surface* surface, Tile** tile_set, int left, int top, int w, int h,
               const Enemy* except) const {
    draw_tiles(surface, tile_set, left, top, w, h);
    draw_enemies(surface, tile_set, left, top, w, h, except);
}

void Map::draw_tiles(SDL_Surface* surface, Tile** tile_set, int left, int top, int w,
                     int h) const {
    if (tile_set[0]->w == 0 || tile_set[0]->h == 0) return;
    draw_background(surface, tile_set, left, top, w, h);
    draw_grid(surface, tile_set, left, top, w, h);
    draw_smoke(surface, tile_set, left, top, w, h);
}

void Map::draw_background(SDL_Surface* surface, Tile** tile_set, int left, int top, int w,
                          int h) const {
    if (background < 0 || background > 2) return;
    int cw = tile_set[0]->w;
    int ch = tile_set[0]->h;
    // Three-quarter speed, each product truncated toward zero.
    int bx = -(int)(0.75 * left);
    int by = -(int)(0.75 * top);
    int r0, r1, c0, c1;
    visible_range(by, ch, height, h, r0, r1);
    visible_range(bx, cw, width, w, c0, c1);
    // Rows above row 10 stay open sky.
    if (r0 < 10) r0 = 10;
    for (int r = r0; r <= r1; r++) {
        int t;
        if (background == 0) {
            t = r == 10 ? 294 : 314;
        } else if (background == 1) {
            t = r == 10 ? 295 : 315;
        } else if (r == 10) {
            t = 335;
        } else if ((r & 6) != 0) {
            t = 275;
        } else if (anim_phase >= 2) {
            t = 316;
        } else {
            // The wave runs through twelve pictures during phases 0 and 1
            // and rests for the other six.
            static const int wave[12] = {316, 317, 318, 319, 336, 337, 338, 339, 358, 359, 378, 379};
            int k = (24 * anim_phase + anim_tick) / 4;
            if (k > 11) k = 11;
            t = wave[k];
        }
        int sy = by + r * ch;
        for (int c = c0; c <= c1; c++) blit_tile(tile_set, t, surface, bx + c * cw, sy);
    }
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

void Map::draw_grid(SDL_Surface* surface, Tile** tile_set, int left, int top, int w, int h) const {
    int cw = tile_set[0]->w;
    int ch = tile_set[0]->h;
    int r0, r1, c0, c1;
    visible_range(-(long long)top, ch, height, h, r0, r1);
    visible_range(-(long long)left, cw, width, w, c0, c1);
    for (int r = r0; r <= r1; r++) {
        int sy = r * ch - top;
        const int* row = grid + (long long)r * width;
        for (int c = c0; c <= c1; c++) {
            int t = animated_tile(row[c]);
            if (t < 0 || t >= TILE_COUNT) continue;
            int sx = c * cw - left;
            if (t == TILE_DOOR_LEFT || t == TILE_DOOR_RIGHT) {
                // The halves slide apart, each losing what leaves its cell.
                int cut = door_cut(c, r);
                tile_set[t]->draw_cut(sx, sy, surface, t == TILE_DOOR_LEFT ? -cut : cut);
            } else if (is_switch_tile(t)) {
                // Only a switch the loader made is drawn.
                List<Switch> view(switches);
                Switch* s;
                while (view.iterate(s)) {
                    if (s->x == c && s->y == r)
                        blit_tile(tile_set, s->lit != 0 ? t + SWITCH_LIT_OFFSET : t, surface, sx, sy);
                }
            } else {
                tile_set[t]->draw(sx, sy, surface);
            }
        }
    }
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

        int sx = p->x / 512 - left;
        int sy = p->y / 512 - top;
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
        SDL_BlitSurface(puff, nullptr, surface, &dst);
    }
    if (puff != nullptr) SDL_FreeSurface(puff);
}

void Map::draw_enemies(SDL_Surface* surface, Tile** tile_set, int left, int top, int w, int h,
                       const Enemy* except) const {
    // Bullet bounds in 1/512 pixel need more than int near the far edges.
    long long bullet_left = (long long)(left - 16) * 512, bullet_right = (long long)(left + w) * 512;
    long long bullet_top = (long long)(top - 16) * 512, bullet_bottom = (long long)(top + h) * 512;
    List<Enemy> view(enemies);
    Enemy* e;
    while (view.iterate(e)) {
        if (e == except) continue;
        switch (e->kind) {
            case ENEMY_BULLET:
                if (bullet_left < e->x && e->x < bullet_right && bullet_top < e->y &&
                    e->y < bullet_bottom)
                    e->bullet_draw(surface, tile_set, left, top);
                break;
            case ENEMY_TURRET:
            case ENEMY_SMART_TURRET:
                if (left - 16 < e->x && e->x < left + w && top - 16 < e->y && e->y < top + h) {
                    // The stored tile, not the animated one.
                    int base = tile_at(e->x / 16, e->y / 16);
                    if (e->kind == ENEMY_TURRET)
                        e->turret_draw(surface, tile_set, base, left, top);
                    else
                        e->smart_turret_draw(surface, tile_set, base, left, top);
                }
                break;
            case ENEMY_TANK:
            case ENEMY_TANK_WRECK:
                if (left - 32 < e->x && e->x < left + w + 32 && top - 32 < e->y &&
                    e->y < top + h + 32) {
                    if (e->kind == ENEMY_TANK)
                        e->tank_draw(surface, tile_set, left, top);
                    else
                        e->wreck_draw(surface, tile_set, left, top);
                }
                break;
            case ENEMY_BULLET_BURST:
                if (left - 16 < e->x && e->x < left + w && top - 16 < e->y && e->y < top + h)
                    e->burst_draw(surface, tile_set, left, top);
                break;
            default:
                // Cannons are seen only through their grid tile.
                break;
        }
    }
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
