// Pixel-exact tests of the ship, the ball and the ship's bullets against the
// map's solid shape: the map drawn with the mask tiles, where every pixel
// that is not black is solid.
#include <SDL/sge.h>

#include "play/game.h"
#include "world/map.h"
#include "world/overlap.h"

SDL_Surface* scratch_surface(SDL_Surface*& slot, int w, int h) {
    if (slot == nullptr) {
        slot = SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, 0, 0, 0, 0);
        if (slot != nullptr) SDL_SetColorKey(slot, SDL_SRCCOLORKEY, SDL_MapRGB(slot->format, 0, 0, 0));
    }
    return slot;
}

void Game::free_scratch() {
    SDL_Surface** all[] = {&probe_ship, &probe_turned, &probe_ground64, &probe_cell, &probe_ground32,
                           &draw_small, &draw_large, &draw_bullet, &draw_bullet_turned};
    for (SDL_Surface** s : all) {
        if (*s != nullptr) SDL_FreeSurface(*s);
        *s = nullptr;
    }
}

SDL_Rect ship_picture_rect(int ship_type, int frame) {
    SDL_Rect r = {0, 0, 32, 32};
    int last = ship_type == 0 ? 10 : 5;
    if (frame < 0 || frame > last) frame = 0;
    switch (ship_type) {
        case 0:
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
    SDL_FillRect(picture, nullptr, 0);
    SDL_FillRect(turned, nullptr, 0);
    SDL_Rect src = ship_picture_rect(ship_type, ship_frame);
    SDL_Rect at = {0, 0, 0, 0};
    SDL_UpperBlit(sheet, &src, picture, &at);
    sge_transform(picture, turned, (float)ship_angle, 0.5f, 0.5f, 16, 14, 32, 32, 0);
}

// A scratch picture that cannot be made reports no collision.
bool Game::ship_collides() {
    SDL_Surface* picture = scratch_surface(probe_ship, 32, 32);
    SDL_Surface* turned = scratch_surface(probe_turned, 64, 64);
    SDL_Surface* ground = scratch_surface(probe_ground64, 64, 64);
    if (picture == nullptr || turned == nullptr || ground == nullptr) return false;
    turn_ship(mask_sheet, picture, turned);
    SDL_FillRect(ground, nullptr, 0);
    map->draw(ground, mask_tiles, ship_x / 512 - 32, ship_y / 512 - 32, 64, 64);
    return pictures_overlap(turned, ground);
}

bool Game::mask_collides(int tile, int x, int y) {
    SDL_Surface* shape = scratch_surface(probe_cell, 32, 32);
    SDL_Surface* ground = scratch_surface(probe_ground32, 32, 32);
    if (shape == nullptr || ground == nullptr) return false;
    SDL_FillRect(shape, nullptr, 0);
    mask_tiles[tile]->draw(8, 8, shape);
    if (!(share_ground && ground32_valid && ground32_x == x && ground32_y == y)) {
        SDL_FillRect(ground, nullptr, 0);
        map->draw(ground, mask_tiles, x - 8, y - 8, 32, 32);
        ground32_x = x;
        ground32_y = y;
    }
    ground32_valid = share_ground;
    return pictures_overlap(shape, ground);
}
