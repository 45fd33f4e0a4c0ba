// Pixel-exact tests of the ship, the ball and the ship's bullets against the
// map's solid shape: the map drawn with the mask tiles, where every pixel
// that is not black is solid.
#include <SDL/sge.h>

#include "play/game.h"
#include "world/map.h"

namespace {

SDL_Surface* make_scratch(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SRCALPHA, w, h, 32, 0, 0, 0, 0);
    if (s != nullptr) SDL_SetColorKey(s, SDL_SRCCOLORKEY, SDL_MapRGB(s->format, 0, 0, 0));
    return s;
}

void free_scratch(SDL_Surface* s) {
    if (s != nullptr) SDL_FreeSurface(s);
}

// Whether any pixel is set (not the colour key) in both pictures at the same
// place. A collision map that cannot be built counts as no collision.
bool pictures_overlap(SDL_Surface* a, SDL_Surface* b) {
    sge_cdata* map_a = sge_make_cmap(a);
    sge_cdata* map_b = sge_make_cmap(b);
    bool hit = map_a != nullptr && map_b != nullptr && sge_cmcheck(map_a, 0, 0, map_b, 0, 0) != 0;
    if (map_a != nullptr) sge_destroy_cmap(map_a);
    if (map_b != nullptr) sge_destroy_cmap(map_b);
    return hit;
}

}  // namespace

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

bool Game::ship_collides() {
    SDL_Surface* picture = make_scratch(32, 32);
    SDL_Surface* turned = make_scratch(64, 64);
    SDL_Surface* ground = make_scratch(64, 64);
    bool hit = false;
    if (picture != nullptr && turned != nullptr && ground != nullptr) {
        SDL_Rect src = ship_picture_rect(ship_type, ship_frame);
        SDL_Rect dst = {0, 0, 0, 0};
        SDL_UpperBlit(mask_sheet, &src, picture, &dst);
        SDL_FillRect(turned, nullptr, 0);
        // Turned and halved exactly as the ship is drawn, its point at (32, 32).
        sge_transform(picture, turned, (float)ship_angle, 0.5f, 0.5f, 16, 14, 32, 32, 0);
        map->draw(ground, mask_tiles, ship_x / 512 - 32, ship_y / 512 - 32, 64, 64);
        hit = pictures_overlap(turned, ground);
    }
    free_scratch(picture);
    free_scratch(turned);
    free_scratch(ground);
    return hit;
}

bool Game::mask_collides(int tile, int x, int y) {
    SDL_Surface* shape = make_scratch(32, 32);
    SDL_Surface* ground = make_scratch(32, 32);
    bool hit = false;
    if (shape != nullptr && ground != nullptr) {
        mask_tiles[tile]->draw(8, 8, shape);
        map->draw(ground, mask_tiles, x - 8, y - 8, 32, 32);
        hit = pictures_overlap(shape, ground);
    }
    free_scratch(shape);
    free_scratch(ground);
    return hit;
}
