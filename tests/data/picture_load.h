// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdint>
#include <string>
#include <vector>

// Pictures are read through SDL_image, as the game reads them, and turned
// into plain 0xRRGGBB values.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint32_t> px;
    // Rows lie end to end without padding, so at(2, 1) in a picture 3 wide reads px[5]; x and y
    // must be in range.
    uint32_t at(int x, int y) const { return px[(size_t)y * w + x]; }
};

// Both failure returns come before the first write to out, so a failed load leaves it as it was.
inline bool load_picture(const std::string& path, Picture& out) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return false;
    // Zeroing also sets the fields not named below, such as the blue shift of 0.
    SDL_PixelFormat f = {};
    f.BitsPerPixel = 32;
    f.BytesPerPixel = 4;
    f.Rmask = 0xFF0000;
    f.Gmask = 0xFF00;
    f.Bmask = 0xFF;
    f.Rshift = 16;
    f.Gshift = 8;
    f.alpha = 255;
    SDL_Surface* s = SDL_ConvertSurface(loaded, &f, SDL_SWSURFACE);
    SDL_FreeSurface(loaded);
    if (s == nullptr) return false;
    out.w = s->w;
    out.h = s->h;
    out.px.resize((size_t)s->w * s->h);
    for (int y = 0; y < s->h; y++) {
        // pitch counts bytes and may include padding, so the row is found before the cast to
        // pixels.
        const uint32_t* row = (const uint32_t*)((const uint8_t*)s->pixels + (size_t)y * s->pitch);
        for (int x = 0; x < s->w; x++) out.px[(size_t)y * s->w + x] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(s);
    return true;
}

