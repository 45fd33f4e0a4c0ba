#include "shell/frame_cache.h"

#include <cstring>

bool FrameCache::needs_showing(SDL_Surface* surface) {
    if (surface == nullptr) return true;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const size_t row = (size_t)surface->w * surface->format->BytesPerPixel;
    const size_t size = row * surface->h;
    const Uint8* pixels = (const Uint8*)surface->pixels;
    bool same = valid_ && last_.size() == size && steps_since_shown_ < REFRESH_STEPS;
    for (int y = 0; same && y < surface->h; y++)
        same = std::memcmp(&last_[row * y], pixels + (size_t)y * surface->pitch, row) == 0;
    if (!same) {
        last_.resize(size);
        for (int y = 0; y < surface->h; y++)
            std::memcpy(&last_[row * y], pixels + (size_t)y * surface->pitch, row);
        valid_ = true;
        steps_since_shown_ = 0;
    } else {
        steps_since_shown_++;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return !same;
}
