// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/picture.h"

#include <SDL/SDL_image.h>

#include <cstring>

#include "util/regular_file.h"

namespace {
// Loads picture files and converts each once to the draw format. picture_load passes what
// picture_read returns to picture_to_draw_format, and picture_load_keyed then sets a black colour
// key on the result. Conversion takes over the surface it is given, so afterwards callers must use
// only the returned pointer. Null passes down the chain, so a failed read needs no check in
// between.
constexpr Uint32 DRAW_R = 0xFF0000, DRAW_G = 0xFF00, DRAW_B = 0xFF;

// The caller holds the surface's lock and keeps x and y inside it; nothing is checked here.
// Three-byte pixels are joined lowest byte first: 0x10, 0x20, 0x30 give 0x302010.
Uint32 raw_pixel(const SDL_Surface* s, int x, int y) {
    const Uint8* p = (const Uint8*)s->pixels + (size_t)y * s->pitch + (size_t)x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
        case 1: return *p;
        case 2: return *(const Uint16*)p;
        case 3: return (Uint32)p[0] | (Uint32)p[1] << 8 | (Uint32)p[2] << 16;
        default: return *(const Uint32*)p;
    }
}
}  // namespace

bool picture_in_draw_format(const SDL_Surface* picture) {
    const SDL_PixelFormat* f = picture->format;
    return f->BitsPerPixel == 32 && f->Rmask == DRAW_R && f->Gmask == DRAW_G && f->Bmask == DRAW_B && f->Amask == 0;
}

SDL_Surface* picture_to_draw_format(SDL_Surface* picture) {
    if (picture == nullptr || picture_in_draw_format(picture) || picture->format->Amask != 0) return picture;
    SDL_Surface* copy = SDL_CreateRGBSurface(SDL_SWSURFACE, picture->w, picture->h, 32, DRAW_R, DRAW_G, DRAW_B, 0);
    // The lock is tried only once the copy exists, so a copy found in this branch means the lock
    // failed and needs no unlock.
    if (copy == nullptr || SDL_LockSurface(picture) != 0) {
        if (copy != nullptr) SDL_FreeSurface(copy);
        SDL_FreeSurface(picture);
        return nullptr;
    }
    // Pixel by pixel through the file's own format, not through a blit: the
    // unused top byte stays 0, as the blits of the file's pictures left it.
    const SDL_PixelFormat* f = picture->format;
    for (int y = 0; y < picture->h; y++) {
        Uint32* out = (Uint32*)((Uint8*)copy->pixels + (size_t)y * copy->pitch);
        for (int x = 0; x < picture->w; x++) {
            Uint8 r, g, b;
            SDL_GetRGB(raw_pixel(picture, x, y), const_cast<SDL_PixelFormat*>(f), &r, &g, &b);
            out[x] = (Uint32)r << 16 | (Uint32)g << 8 | b;
        }
    }
    bool keyed = (picture->flags & SDL_SRCCOLORKEY) != 0;
    Uint8 kr = 0, kg = 0, kb = 0;
    // The key is a raw value of the old format, perhaps a palette index, so it travels as RGB. It
    // must be read before the picture is freed, because f points into it.
    if (keyed) SDL_GetRGB(f->colorkey, const_cast<SDL_PixelFormat*>(f), &kr, &kg, &kb);
    SDL_UnlockSurface(picture);
    SDL_FreeSurface(picture);
    if (keyed) SDL_SetColorKey(copy, SDL_SRCCOLORKEY, SDL_MapRGB(copy->format, kr, kg, kb));
    return copy;
}

SDL_Surface* picture_read(const char* path) {
    SDL_RWops* stream = open_regular_rwops(path);
    if (stream == nullptr) return nullptr;
    // The type from the name, as IMG_Load takes it.
    const char* dot = std::strrchr(path, '.');
    // The 1 makes SDL_image close the stream, even when loading fails.
    return IMG_LoadTyped_RW(stream, 1, const_cast<char*>(dot != nullptr ? dot + 1 : ""));
}

SDL_Surface* picture_load(const char* path) { return picture_to_draw_format(picture_read(path)); }

SDL_Surface* picture_load_keyed(const char* path) {
    SDL_Surface* picture = picture_load(path);
    if (picture != nullptr) SDL_SetColorKey(picture, SDL_SRCCOLORKEY, SDL_MapRGB(picture->format, 0, 0, 0));
    return picture;
}
