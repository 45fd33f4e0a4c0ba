// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/frame_cache.h"

#include <cstring>

// Compares a surface row by row with a stored copy, narrows the difference to one band, and copies
// just that band so the copy matches what is shown. Quiet calls are counted, and after
// REFRESH_STEPS of them the next call takes the whole picture. Both methods share that count; the
// untouched variant skips the comparison and falls back to the full one when the copy cannot be
// relied on.
bool FrameCache::needs_showing(SDL_Surface* surface) {
    if (surface == nullptr) return true;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const size_t row = (size_t)surface->w * surface->format->BytesPerPixel;
    const size_t size = row * surface->h;
    const Uint8* pixels = (const Uint8*)surface->pixels;
    // Only the visible bytes are compared; pitch may include padding at the end of a row.
    auto same_row = [&](int y) { return std::memcmp(&last_[row * y], pixels + (size_t)y * surface->pitch, row) == 0; };
    int first = 0, last = surface->h - 1;
    if (valid_ && last_.size() == size && steps_since_shown_ < REFRESH_STEPS) {
        while (first <= last && same_row(first)) first++;
        while (last > first && same_row(last)) last--;
    } else {
        // The band stays at its full range, so every row is copied and shown.
        last_.resize(size);
    }
    bool changed = first <= last;
    if (changed) {
        for (int y = first; y <= last; y++) std::memcpy(&last_[row * y], pixels + (size_t)y * surface->pitch, row);
        valid_ = true;
        steps_since_shown_ = 0;
        first_row_ = first;
        last_row_ = last;
    } else {
        steps_since_shown_++;
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return changed;
}

bool FrameCache::needs_showing_untouched(SDL_Surface* surface) {
    if (valid_ && surface != nullptr && steps_since_shown_ < REFRESH_STEPS &&
        last_.size() == (size_t)surface->w * surface->format->BytesPerPixel * surface->h) {
        steps_since_shown_++;
        return false;
    }
    return needs_showing(surface);
}
