// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers for the drawing tests: 32-bit surfaces laid out like the
// game's drawing surface, and raw pixel reads that do not go through the
// code under test.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Software surface, masks 0: blue in byte 0, green 1, red 2, byte 3 unused.
inline SurfacePtr make_surface(int w, int h, int bits = 32) {
    return SurfacePtr(SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, bits, 0, 0, 0, 0));
}

inline uint32_t raw32(const SDL_Surface* s, int x, int y) {
    uint32_t v;
    std::memcpy(&v, (const uint8_t*)s->pixels + (size_t)y * s->pitch + (size_t)x * 4, 4);
    return v;
}

inline void set_raw32(SDL_Surface* s, int x, int y, uint32_t v) {
    std::memcpy((uint8_t*)s->pixels + (size_t)y * s->pitch + (size_t)x * 4, &v, 4);
}

inline void fill32(SDL_Surface* s, uint32_t v) {
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++) set_raw32(s, x, y, v);
}

// The whole pixel memory, padding included, for "nothing else changed".
inline std::vector<uint8_t> memory_of(const SDL_Surface* s) {
    const uint8_t* p = (const uint8_t*)s->pixels;
    return std::vector<uint8_t>(p, p + (size_t)s->pitch * s->h);
}

// Every pixel of a 32-bit surface, row by row, for comparing whole pictures.
inline std::vector<uint32_t> pixels_of(const SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++) out.push_back(raw32(s, x, y));
    return out;
}
