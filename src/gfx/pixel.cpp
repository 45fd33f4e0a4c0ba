// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/pixel.h"

#include <cmath>
#include <cstdint>

namespace {

Uint8* pixel_address(SDL_Surface* surface, int x, int y) {
    return (Uint8*)surface->pixels + (size_t)y * surface->pitch +
           (size_t)x * surface->format->BytesPerPixel;
}

bool inside_surface(const SDL_Surface* surface, int x, int y) {
    return x >= 0 && x < surface->w && y >= 0 && y < surface->h;
}

bool inside_clip(const SDL_Surface* surface, int x, int y) {
    SDL_Rect clip;
    SDL_GetClipRect(const_cast<SDL_Surface*>(surface), &clip);
    return x >= clip.x && x < clip.x + clip.w && y >= clip.y && y < clip.y + clip.h;
}

// The store of put_pixel, without the lock.
void store_pixel(SDL_Surface* surface, int x, int y, Uint32 colour) {
    if (!inside_clip(surface, x, y) || !inside_surface(surface, x, y)) return;
    Uint8* p = pixel_address(surface, x, y);
    switch (surface->format->BytesPerPixel) {
    case 1:
        *p = (Uint8)colour;
        break;
    case 2:
        *(Uint16*)p = (Uint16)colour;
        break;
    case 3:
        // Lowest byte first, whatever the machine's byte order.
        p[0] = (Uint8)colour;
        p[1] = (Uint8)(colour >> 8);
        p[2] = (Uint8)(colour >> 16);
        break;
    case 4:
        *(Uint32*)p = colour;
        break;
    default:
        break;
    }
}

// The game's surfaces never need a lock; one that does gets it here.
bool lock_if_needed(SDL_Surface* surface) {
    return !SDL_MUSTLOCK(surface) || SDL_LockSurface(surface) == 0;
}

void unlock_if_needed(SDL_Surface* surface) {
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

// Low 8 bits of the product truncated toward zero: no clamping, negative
// products give their two's-complement byte (-1.0 maps i to 256 - i).
Uint8 scaled_byte(int i, float factor) {
    long double product = (long double)i * (long double)factor;
    if (product > -2147483648.0L && product < 2147483648.0L) return (Uint8)((int)product & 0xFF);
    // Only absurd factors get here; reduce without an out-of-range cast.
    if (std::isnan(product) || std::isinf(product)) return 0;
    long double low = std::fmod(std::trunc(product), 256.0L);
    if (low < 0) low += 256.0L;
    return (Uint8)(int)low;
}

}  // namespace

void put_pixel(SDL_Surface* surface, int x, int y, Uint32 colour) {
    if (!lock_if_needed(surface)) return;
    store_pixel(surface, x, y, colour);
    unlock_if_needed(surface);
}

Uint32 get_pixel(SDL_Surface* surface, int x, int y) {
    if (!inside_surface(surface, x, y)) return 0;
    if (!lock_if_needed(surface)) return 0;
    const Uint8* p = pixel_address(surface, x, y);
    Uint32 value = 0;
    switch (surface->format->BytesPerPixel) {
    case 1:
        value = *p;
        break;
    case 2:
        value = *(const Uint16*)p;
        break;
    case 3:
        value = (Uint32)p[0] | (Uint32)p[1] << 8 | (Uint32)p[2] << 16;
        break;
    case 4:
        value = *(const Uint32*)p;
        break;
    default:
        break;
    }
    unlock_if_needed(surface);
    return value;
}

void draw_rect_outline(SDL_Surface* surface, int x, int y, int w, int h, Uint32 colour) {
    if (!lock_if_needed(surface)) return;
    // Only the part of each side that can reach the surface is walked; the
    // rest would be skipped pixel by pixel anyway.
    const long long left = x, top = y, right = (long long)x + w, bottom = (long long)y + h;
    auto span = [](long long from, long long to, int size, long long& lo, long long& hi) {
        lo = from < 0 ? 0 : from;
        hi = to > size - 1 ? size - 1 : to;
    };
    long long lo, hi;
    span(left, right - 1, surface->w, lo, hi);
    for (long long px = lo; px <= hi; px++) {
        if (top >= 0 && top < surface->h) store_pixel(surface, (int)px, (int)top, colour);
        if (bottom >= 0 && bottom < surface->h) store_pixel(surface, (int)px, (int)bottom, colour);
    }
    span(top, bottom, surface->h, lo, hi);
    for (long long py = lo; py <= hi; py++) {
        if (left >= 0 && left < surface->w) store_pixel(surface, (int)left, (int)py, colour);
        if (right >= 0 && right < surface->w) store_pixel(surface, (int)right, (int)py, colour);
    }
    unlock_if_needed(surface);
}

void surface_fade(SDL_Surface* surface, float r, float g, float b, float a, const SDL_Rect* rect) {
    if (surface->format->BytesPerPixel != 4) return;
    if (r == 1.0f && g == 1.0f && b == 1.0f && a == 1.0f) return;

    // One table per byte position of the pixel.
    Uint8 table[4][256];
    for (int i = 0; i < 256; i++) {
        table[0][i] = scaled_byte(i, b);
        table[1][i] = scaled_byte(i, g);
        table[2][i] = scaled_byte(i, r);
        table[3][i] = scaled_byte(i, a);
    }

    // Cut the rectangle to the surface on every side.
    int x0 = 0, y0 = 0, x1 = surface->w, y1 = surface->h;
    if (rect != nullptr) {
        x0 = rect->x < 0 ? 0 : rect->x;
        y0 = rect->y < 0 ? 0 : rect->y;
        if (rect->x + (int)rect->w < x1) x1 = rect->x + (int)rect->w;
        if (rect->y + (int)rect->h < y1) y1 = rect->y + (int)rect->h;
    }

    // A hardware surface is worked on through a software copy.
    SDL_Surface* target = surface;
    if (surface->flags & SDL_HWSURFACE) {
        target = SDL_CreateRGBSurface(0, surface->w, surface->h, 32, 0, 0, 0, 0);
        if (target == nullptr) return;
        SDL_BlitSurface(surface, nullptr, target, nullptr);
    }
    if (SDL_LockSurface(target) == 0) {
        for (int y = y0; y < y1; y++) {
            Uint8* p = (Uint8*)target->pixels + (size_t)y * target->pitch + (size_t)x0 * 4;
            for (int x = x0; x < x1; x++, p += 4) {
                p[0] = table[0][p[0]];
                p[1] = table[1][p[1]];
                p[2] = table[2][p[2]];
                p[3] = table[3][p[3]];
            }
        }
        SDL_UnlockSurface(target);
    }
    if (target != surface) {
        SDL_BlitSurface(target, nullptr, surface, nullptr);
        SDL_FreeSurface(target);
    }
}
