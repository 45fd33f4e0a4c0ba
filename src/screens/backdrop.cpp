// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/backdrop.h"

#include "gfx/blit.h"
#include "gfx/picture.h"

// Holds the one picture behind the menus. Loading replaces it, and drawing does nothing while the
// handle is null.
SDL_Surface* background_picture = nullptr;

void free_picture(SDL_Surface*& picture) {
    if (picture != nullptr) SDL_FreeSurface(picture);
    // Cleared through the reference, so freeing the same handle twice does no harm.
    picture = nullptr;
}

void key_out_black(SDL_Surface* picture) {
    if (picture != nullptr) SDL_SetColorKey(picture, SDL_SRCCOLORKEY, SDL_MapRGB(picture->format, 0, 0, 0));
}

void backdrop_load(const char* path) {
    // Freed first, so a missing file leaves no picture rather than the old one.
    free_picture(background_picture);
    background_picture = picture_load(path);
}

void backdrop_free() { free_picture(background_picture); }

void backdrop_draw(SDL_Surface* surface) {
    if (background_picture == nullptr) return;
    SDL_Rect at = {0, 0, 0, 0};
    picture_blit(background_picture, nullptr, surface, &at);
}
