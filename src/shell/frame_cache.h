// SPDX-License-Identifier: GPL-3.0-or-later
// Remembers the last picture shown so that an unchanged frame (a screen at
// rest) is not enlarged and sent to the window again, and so that a changed
// one sends only the band of rows that changed: showing a picture costs more
// than the whole step of a resting screen.
#pragma once

#include <SDL/SDL.h>

#include <vector>

class FrameCache {
public:
    // True when surface differs from the picture last shown, when the cache
    // was invalidated, or when a second has passed since the last showing
    // (a safety net for repaints the window system asks of us silently).
    bool needs_showing(SDL_Surface* surface);
    // The same for a picture nobody has drawn on since the last call: it is
    // not compared again, only shown again when the second is up.
    bool needs_showing_untouched(SDL_Surface* surface);
    // The rows to send after needs_showing said true: from the first to the
    // last row that changed, all of them when the picture is shown whole.
    int first_row() const { return first_row_; }
    int last_row() const { return last_row_; }
    // The next frame is shown whole whatever it holds (new window, exposed
    // window).
    void invalidate() { valid_ = false; }

    static constexpr int REFRESH_STEPS = 55;

private:
    std::vector<Uint8> last_;
    bool valid_ = false;
    int steps_since_shown_ = 0;
    int first_row_ = 0;
    int last_row_ = -1;
};
