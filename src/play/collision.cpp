// SPDX-License-Identifier: GPL-3.0-or-later
// Pixel-exact tests of the ship, the ball and the ship's bullets against the
// map's solid shape: the map drawn with the mask tiles, where every pixel
// that is not black is solid.
#include <SDL/sge.h>

#include "play/game.h"
#include "util/units.h"
#include "world/map.h"
#include "world/overlap.h"

// Tells whether the turned ship or a mask cell touches the solid map, by bit masks or by
// overlapping two drawn pictures. Drawn tests put shape and map window into scratch surfaces of
// the same size, so equal coordinates mean the same map pixel. Quick tests turn the shape into row
// bits and pass it with the same window to map->shape_meets. The ship's bits are kept per type,
// frame and heading, and the scratch surfaces stay in their slots until free_scratch.
SDL_Surface* scratch_surface(SDL_Surface*& slot, int w, int h) {
    // The size counts only when the slot is empty, so a slot must be asked for with the same size
    // each time.
    if (slot == nullptr) {
        slot = SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, 0, 0, 0, 0);
        if (slot != nullptr) SDL_SetColorKey(slot, SDL_SRCCOLORKEY, SDL_MapRGB(slot->format, 0, 0, 0));
    }
    return slot;
}

void Game::free_scratch() {
    // A new scratch slot has to be added here or its surface leaks; nulling a slot lets
    // scratch_surface make it again.
    SDL_Surface** all[] = {&probe_ship, &probe_turned, &probe_ground64, &probe_cell, &probe_ground32,
                           &draw_small, &draw_large, &draw_bullet, &draw_bullet_turned, &probe_area};
    for (SDL_Surface** s : all) {
        if (*s != nullptr) SDL_FreeSurface(*s);
        *s = nullptr;
    }
}

SDL_Rect ship_picture_rect(int ship_type, int frame) {
    SDL_Rect r = {0, 0, 32, 32};
    int last = ship_type == 0 ? 10 : 5;
    // Ship 0 has frames 0 to 10, the others 0 to 5. After a crash ship_frame counts steps, so
    // larger values do arrive and fall back to frame 0.
    if (frame < 0 || frame > last) frame = 0;
    switch (ship_type) {
        case 0:
            // Ship 0's frames span two rows: frame 5 lies at (256, 272), frame 6 starts the next
            // row at (128, 304).
            if (frame < 6) {
                r.x = (Sint16)(96 + 32 * frame);
                r.y = 272;
            } else {
                r.x = (Sint16)(128 + 32 * (frame - 6));
                r.y = 304;
            }
            break;
        case 1:
            r.x = (Sint16)(32 + 32 * frame);
            r.y = 240;
            break;
        default:
            r.x = (Sint16)(96 + 32 * frame);
            r.y = 336;
            break;
    }
    return r;
}

void Game::turn_ship(SDL_Surface* sheet, SDL_Surface* picture, SDL_Surface* turned) const {
    // Both surfaces are reused, so the last picture must be wiped or its pixels would count as
    // part of the ship.
    SDL_FillRect(picture, nullptr, 0);
    SDL_FillRect(turned, nullptr, 0);
    SDL_Rect src = ship_picture_rect(ship_type, ship_frame);
    SDL_Rect at = {0, 0, 0, 0};
    SDL_UpperBlit(sheet, &src, picture, &at);
    // Scales by half and puts source point (16, 14) at (32, 32), which is why callers place their
    // map window 32 pixels left of and above the ship's point.
    sge_transform(picture, turned, (float)ship_angle, 0.5f, 0.5f, 16, 14, 32, 32, 0);
}

namespace {

constexpr int SHIP_FRAMES = 11;
constexpr int HEADING_FIRST = -320;  // the headings ship_control leaves
// Covers -320 to 356 inclusive: 356 + 320 + 1 = 677.
constexpr int HEADINGS = 677;

}  // namespace

void Game::begin_probes() {
    if (!stepping) map->begin_probe_frame();
}

// A scratch picture that cannot be made reports no collision.
bool Game::ship_collides_drawn() {
    SDL_Surface* picture = scratch_surface(probe_ship, 32, 32);
    SDL_Surface* turned = scratch_surface(probe_turned, 64, 64);
    SDL_Surface* ground = scratch_surface(probe_ground64, 64, 64);
    if (picture == nullptr || turned == nullptr || ground == nullptr) return false;
    turn_ship(mask_sheet, picture, turned);
    SDL_FillRect(ground, nullptr, 0);
    map->draw(ground, mask_tiles, ship_x / SUBPIXELS - 32, ship_y / SUBPIXELS - 32, 64, 64);
    return pictures_overlap(turned, ground);
}

bool Game::mask_collides_drawn(int tile, int x, int y) {
    SDL_Surface* shape = scratch_surface(probe_cell, 32, 32);
    SDL_Surface* ground = scratch_surface(probe_ground32, 32, 32);
    if (shape == nullptr || ground == nullptr) return false;
    SDL_FillRect(shape, nullptr, 0);
    // The cell sits 8 pixels in, and the map window below starts at x - 8, y - 8, so the two line
    // up.
    mask_tiles[tile]->draw(8, 8, shape);
    // The window is reused only for the same spot while sharing is on. A probe one pixel higher
    // redraws it, and so does the next one back at the old place.
    if (!(share_ground && ground32_valid && ground32_x == x && ground32_y == y)) {
        SDL_FillRect(ground, nullptr, 0);
        map->draw(ground, mask_tiles, x - 8, y - 8, 32, 32);
        ground32_x = x;
        ground32_y = y;
    }
    ground32_valid = share_ground;
    return pictures_overlap(shape, ground);
}

// Null when the picture cannot be made. Frames and headings play never
// reaches are turned afresh into fresh each time.
const ProbeShape* Game::ship_shape(ProbeShape& fresh) {
    int frame = ship_frame < 0 || ship_frame >= SHIP_FRAMES ? 0 : ship_frame;  // as ship_picture_rect
    int heading = ship_angle - HEADING_FIRST;
    bool kept = heading >= 0 && heading < HEADINGS;
    // Type 1, frame 2, angle 0 gives (1 * 11 + 2) * 677 + 320 = 9121.
    size_t slot = ((size_t)ship_type * SHIP_FRAMES + frame) * HEADINGS + (kept ? heading : 0);
    if (kept && ship_shapes.size() == (size_t)SHIP_TYPES * SHIP_FRAMES * HEADINGS && ship_shapes[slot])
        return ship_shapes[slot].get();
    SDL_Surface* picture = scratch_surface(probe_ship, 32, 32);
    SDL_Surface* turned = scratch_surface(probe_turned, 64, 64);
    if (picture == nullptr || turned == nullptr) return nullptr;
    turn_ship(mask_sheet, picture, turned);
    std::unique_ptr<ProbeShape> shape(new ProbeShape);
    // The bounds start inside out so that the first solid pixel sets them; right and bottom are
    // exclusive.
    shape->left = shape->top = 64;
    shape->right = shape->bottom = 0;
    Uint32 key = turned->format->colorkey;
    for (int y = 0; y < 64; y++) {
        const Uint32* row = (const Uint32*)((const Uint8*)turned->pixels + y * turned->pitch);
        uint64_t bits = 0;
        for (int x = 0; x < 64; x++)
            if (row[x] != key) bits |= (uint64_t)1 << x;
        shape->rows[y] = bits;
        // Empty rows must stop here, because counting the zeros of a zero word is undefined.
        if (bits == 0) continue;
        if (y < shape->top) shape->top = y;
        shape->bottom = y + 1;
        int first = __builtin_ctzll(bits), last = 63 - __builtin_clzll(bits);
        if (first < shape->left) shape->left = first;
        if (last + 1 > shape->right) shape->right = last + 1;
    }
    // A picture without solid pixels gets an empty box at 0 instead of the inverted one.
    if (shape->right == 0) shape->left = shape->top = shape->bottom = 0;
    if (!kept) {
        // Copied into the caller's object, so the returned pointer lasts as long as that object
        // and the table stays untouched.
        fresh = *shape;
        return &fresh;
    }
    // The table gets its full size at the first store; until then the size test above keeps the
    // lookup from indexing an empty vector.
    if (ship_shapes.empty()) ship_shapes.resize((size_t)SHIP_TYPES * SHIP_FRAMES * HEADINGS);
    ship_shapes[slot] = std::move(shape);
    return ship_shapes[slot].get();
}

bool Game::ship_collides() {
    if (map->probe_method == ProbeMethod::reference) return ship_collides_drawn();
    begin_probes();
    ProbeShape fresh;
    const ProbeShape* shape = ship_shape(fresh);
    SDL_Surface* area = scratch_surface(probe_area, 64, 64);
    bool quick = shape != nullptr && area != nullptr &&
                 map->shape_meets(*shape, mask_tiles, ship_x / SUBPIXELS - 32, ship_y / SUBPIXELS - 32, 64, 64, area);
    if (map->probe_method == ProbeMethod::quick) return quick;
    bool drawn = ship_collides_drawn();
    if (drawn != quick) map->probe_stats.disagreements++;
    return drawn;
}

bool Game::mask_collides(int tile, int x, int y) {
    if (map->probe_method == ProbeMethod::reference) return mask_collides_drawn(tile, x, y);
    begin_probes();
    ProbeShape shape;
    SDL_Surface* area = scratch_surface(probe_area, 64, 64);
    // Unlike the ship's test, a missing shape or area falls back to the drawn test here instead of
    // reporting no hit.
    if (area == nullptr || !map->tile_shape(mask_tiles, tile, 8, 8, shape)) return mask_collides_drawn(tile, x, y);
    bool quick = map->shape_meets(shape, mask_tiles, x - 8, y - 8, 32, 32, area);
    if (map->probe_method == ProbeMethod::quick) return quick;
    bool drawn = mask_collides_drawn(tile, x, y);
    if (drawn != quick) map->probe_stats.disagreements++;
    return drawn;
}
