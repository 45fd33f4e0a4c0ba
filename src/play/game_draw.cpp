// SPDX-License-Identifier: GPL-3.0-or-later
// The play view: star sky, camera, map, ball, ship with beam or explosion,
// the ship's bullets, the fuel gauge and the fade.
#include <SDL/sge.h>

#include <cmath>
#include <cstdlib>

#include "gfx/blit.h"
#include "gfx/pixel.h"
#include "play/game.h"
#include "util/units.h"
#include "world/map.h"

namespace {

// Twice the ship's top speed of 4 pixels per step, so with one frame drawn per step the view can
// catch up with a ship at full speed.
constexpr int CAMERA_STEP = 8;  // pixels per frame on each axis

void fill(SDL_Surface* surface, int x, int y, int w, int h, Uint32 colour) {
    SDL_Rect r = {(Sint16)x, (Sint16)y, (Uint16)w, (Uint16)h};
    SDL_FillRect(surface, &r, colour);
}

int limit(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Blits take 16-bit positions: anything far outside the view is left out
// before it could wrap around onto it.
bool near_view(int x, int y, int width, int height) {
    // The margin of 64 keeps a picture whose top-left corner lies outside the view while part of
    // it still shows.
    return x > -64 && x < width + 64 && y > -64 && y < height + 64;
}

// Which side of a switch's cell is open air, from its tile: the plate of a
// floor switch lies at the bottom, so its lamp goes at the top, and so on
// (0 floor, 1 ceiling, 2 left wall, 3 right wall; lit copies are +140).
int switch_mounting(int tile) {
    if (tile >= 256) tile -= 140;
    return (tile - 116) % 20;
}

}  // namespace

void Game::draw_door_lamps(SDL_Surface* surface, int width, int height) {
    for (int s = 0; s < map->switches.length(); s++) {
        const Switch* sw = map->switches.at(s);
        const Door* far = nullptr;
        for (int d = 0; d < map->doors.length() && far == nullptr; d++) {
            const Door* door = map->doors.at(d);
            if (door->link == sw->number && (std::abs(door->x - sw->x) * TILE_SIZE >= width - TILE_SIZE ||
                                             std::abs(door->y - sw->y) * TILE_SIZE >= height - TILE_SIZE))
                far = door;
        }
        if (far == nullptr) continue;
        int x = sw->x * TILE_SIZE - camera_x, y = sw->y * TILE_SIZE - camera_y;
        if (!near_view(x, y, width, height)) continue;
        switch (switch_mounting(map->tile_at(sw->x, sw->y))) {
            case 0: x += 6, y += 1; break;
            case 1: x += 6, y += 11; break;
            case 2: x += 11, y += 6; break;
            default: x += 1, y += 6; break;
        }
        // Open green, moving amber, shut red, in a dark rim.
        Uint32 lamp = far->motion != 0            ? SDL_MapRGB(surface->format, 250, 190, 60)
                      : far->opening == DOOR_OPEN ? SDL_MapRGB(surface->format, 90, 240, 110)
                                                  : SDL_MapRGB(surface->format, 240, 70, 50);
        fill(surface, x, y, 4, 4, SDL_MapRGB(surface->format, 16, 16, 20));
        fill(surface, x + 1, y + 1, 2, 2, lamp);
    }
}

// Each axis closes the gap to its target by at most CAMERA_STEP: a ship 3 pixels off moves the
// camera by 3, one 50 pixels off by 8. The map limits are applied after the move, so near an edge
// the ship leaves its usual place in the view.
void Game::move_camera(int width, int height) {
    // Aims to show the ship at (160, 100) of the view.
    int dx = limit(ship_x / SUBPIXELS - 160 - camera_x, -CAMERA_STEP, CAMERA_STEP);
    int dy = limit(ship_y / SUBPIXELS - 100 - camera_y, -CAMERA_STEP, CAMERA_STEP);
    camera_x += dx;
    camera_y += dy;
    // A map smaller than the view shows from its top-left corner.
    if (camera_x > map_width_px() - width) camera_x = map_width_px() - width;
    // Has to follow the right-edge test: a 300-pixel map in a 320-pixel view gives -20 there, and
    // this lifts it to 0.
    if (camera_x < 0) camera_x = 0;
    if (camera_y > map_height_px() - height) camera_y = map_height_px() - height;
    if (camera_y < 0) camera_y = 0;
}

// False when a scratch picture cannot be made: the rest of the frame is
// then left undrawn.
bool Game::draw_ship(SDL_Surface* surface) {
    int sx = ship_x / SUBPIXELS - camera_x;
    int sy = ship_y / SUBPIXELS - camera_y;
    if (ship_state != 0) {
        int f = ship_frame / 8;
        if (f < 6) {
            SDL_Rect src = {(Sint16)((f % 2) * 16), (Sint16)(192 + (f / 2) * 16), 16, 16};
            SDL_Rect dst = {(Sint16)(sx - 8), (Sint16)(sy - 8), 0, 0};
            picture_blit(tile_sheet, &src, surface, &dst);
        }
        return true;
    }
    for (int i = 0; i < beam_count; i++) {
        if (beam_colour[i] == 0) {
            int v = draws.below(192) + 64;
            beam_colour[i] = SDL_MapRGB(surface->format, (Uint8)(int)(v * 0.1), (Uint8)(int)(v * 0.7),
                                        (Uint8)v);
        }
        put_pixel(surface, beam_x[i] / SUBPIXELS - camera_x, beam_y[i] / SUBPIXELS - camera_y, beam_colour[i]);
    }
    SDL_Surface* picture = scratch_surface(draw_small, 32, 32);
    SDL_Surface* turned = scratch_surface(draw_large, 64, 64);
    if (picture == nullptr || turned == nullptr) return false;
    turn_ship(tile_sheet, picture, turned);
    SDL_Rect dst = {(Sint16)(sx - 32), (Sint16)(sy - 32), 0, 0};
    picture_blit(turned, nullptr, surface, &dst);
    return true;
}

bool Game::draw_bullets(SDL_Surface* surface) {
    List<ShipBullet> view(bullets);
    ShipBullet* b;
    while (view.iterate(b)) {
        int x = b->x / SUBPIXELS - camera_x;
        int y = b->y / SUBPIXELS - camera_y;
        if (!near_view(x, y, surface->w, surface->h)) continue;
        switch (ship_type) {
            case 0:
                // State 0 to 7 shows the flying picture, so a burst starts to show 8 steps after
                // the hit. States 8 to 39 then step through tiles 400 to 403; state 17 gives 401.
                tiles[b->state < 8 ? 242 : 399 + b->state / 8]->draw(x, y, surface);
                break;
            case 1:
                tiles[242 + b->state / 8]->draw(x, y, surface);
                break;
            default: {
                if (b->state >= 8) {
                    tiles[379 + b->state / 8]->draw(x, y, surface);
                    break;
                }
                // The picture's top points the way the bullet flies.
                SDL_Surface* picture = scratch_surface(draw_bullet, 16, 16);
                SDL_Surface* turned = scratch_surface(draw_bullet_turned, 32, 32);
                if (picture == nullptr || turned == nullptr) return false;
                SDL_FillRect(picture, nullptr, 0);
                // Several type 2 bullets share these pictures within one frame; without clearing,
                // the last bullet's turned pixels would show through. Black is the colour key, so
                // cleared pixels stay transparent.
                SDL_FillRect(turned, nullptr, 0);
                SDL_Rect src = {64, 288, 16, 16};
                SDL_Rect at = {0, 0, 0, 0};
                picture_blit(tile_sheet, &src, picture, &at);
                // The arguments are swapped on purpose, which measures t from straight down. A
                // bullet flying up has t near pi and an angle near 0, one flying right gets 90,
                // and one flying down 180.
                float t = std::atan2((float)b->vx, (float)b->vy);
                float angle = 180.0f - t * 180.0f / 3.141592f;
                sge_transform(picture, turned, angle, 1.0f, 1.0f, 8, 8, 16, 16, 0);
                // The turn maps the picture's centre (8, 8) to (16, 16), which leaves room for the
                // corners. Taking off 8 brings that centre back to the middle of the bullet's
                // 16x16 cell.
                SDL_Rect dst = {(Sint16)(x - 8), (Sint16)(y - 8), 0, 0};
                picture_blit(turned, nullptr, surface, &dst);
                break;
            }
        }
    }
    return true;
}

void Game::draw_fuel_gauge(SDL_Surface* surface) {
    Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    // The four lines enclose columns 3 to 52, which is one column for each of the 50 units of a
    // full tank.
    fill(surface, 2, 2, 52, 1, white);
    fill(surface, 2, 9, 52, 1, white);
    fill(surface, 2, 2, 1, 8, white);
    fill(surface, 53, 2, 1, 8, white);
    int unit = SHIP_FUEL_UNIT[ship_type];
    // Pure green from 30 units up, shifting to red as the tank empties.
    float f = (float)fuel / ((float)unit * 30.0f);
    // Without this cap a full tank would give f = 1.67, and the negative red would wrap around in
    // the Uint8 cast.
    if (f > 1.0f) f = 1.0f;
    // With 15 units left f is 0.5, which gives red 191 and green 141.
    int red = (int)((1.0f - f * f) * 255);
    int green = (int)(std::sqrt(f) * 200);
    // Only whole units count, so the bar is already empty while less than one unit is left to
    // burn.
    int width = fuel / unit;
    if (width > 0) fill(surface, 3, 3, width, 6, SDL_MapRGB(surface->format, (Uint8)red, (Uint8)green, 0));
}

void Game::draw(SDL_Surface* surface, int width, int height) {
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
    if (!valid) return;

    for (int i = 0; i < star_count; i++) {
        int sx = star_x[i] - camera_x / 2;
        int sy = star_y[i] - camera_y / 2;
        if (sx >= 0 && sx < width && sy >= 0 && sy < height) {
            Uint8 shade = (Uint8)star_shade[i];
            put_pixel(surface, sx, sy, SDL_MapRGB(surface->format, shade, shade, shade));
        }
    }

    move_camera(width, height);
    map->draw(surface, tiles, camera_x, camera_y, width, height);
    int ball_sx = ball_x / SUBPIXELS - camera_x;
    int ball_sy = ball_y / SUBPIXELS - camera_y;
    if (near_view(ball_sx, ball_sy, width, height))
        tiles[ball_state < 0 ? 320 : 321]->draw(ball_sx, ball_sy, surface);
    if (show_door_lamps) draw_door_lamps(surface, width, height);

    if (!draw_ship(surface)) return;
    if (!draw_bullets(surface)) return;
    if (catch_hint) draw_catch_hint(surface);
    draw_fuel_gauge(surface);
    if (fade != 1.0f) surface_fade(surface, fade, fade, fade, -1.0f, nullptr);
}
