// SPDX-License-Identifier: GPL-3.0-or-later
// The catch hint: while the beam is held over a white ball, brackets under
// the ship show where the ball must be, a ring of 32 dots round the ball
// fills one dot a step of holding, and a ring spreads from the ball when it
// is caught. It only reads the play state; nothing it does reaches a step.
#include <cmath>

#include "gfx/pixel.h"
#include "play/game.h"
#include "util/units.h"

namespace {

constexpr int RING_DOTS = 32;      // one a step of the 32 a catch takes
constexpr int RING_RADIUS = 13;    // clear of the ball, 2x2 dots apart
constexpr int CAUGHT_FRAMES = 16;  // how long the caught ring spreads

struct Dot {
    int x, y;
};

// Dot i of the ring, from the top, clockwise, scaled by grow.
Dot ring_dot(int i, double grow = 1.0) {
    double a = 2.0 * 3.14159265358979 * i / RING_DOTS;
    return {(int)std::lround(std::sin(a) * RING_RADIUS * grow),
            (int)std::lround(-std::cos(a) * RING_RADIUS * grow)};
}

// A 2x2 dot, so it reads on a busy background.
void dot(SDL_Surface* s, int x, int y, Uint32 c) {
    put_pixel(s, x, y, c);
    put_pixel(s, x + 1, y, c);
    put_pixel(s, x, y + 1, c);
    put_pixel(s, x + 1, y + 1, c);
}

// Four corner brackets of the rectangle (x0, y0) .. (x1, y1), inclusive.
void brackets(SDL_Surface* s, int x0, int y0, int x1, int y1, Uint32 c) {
    constexpr int ARM = 4;
    for (int k = 0; k < ARM; k++) {
        put_pixel(s, x0 + k, y0, c);
        put_pixel(s, x0, y0 + k, c);
        put_pixel(s, x1 - k, y0, c);
        put_pixel(s, x1, y0 + k, c);
        put_pixel(s, x0 + k, y1, c);
        put_pixel(s, x0, y1 - k, c);
        put_pixel(s, x1 - k, y1, c);
        put_pixel(s, x1, y1 - k, c);
    }
}

}  // namespace

void Game::draw_catch_hint(SDL_Surface* surface) {
    int cx = ball_x / SUBPIXELS + 8 - camera_x;
    int cy = ball_y / SUBPIXELS + 8 - camera_y;
    if (ball_state != 0) hint_caught_frames = 0;
    if (ball_state == 0) {
        if (hint_caught_frames >= CAUGHT_FRAMES) return;
        // Caught: a ring in the ball's blue spreading and dimming.
        int f = hint_caught_frames++;
        int shade = 255 - f * 12;
        Uint32 c = SDL_MapRGB(surface->format, (Uint8)(shade / 3), (Uint8)(shade * 3 / 4), (Uint8)shade);
        double grow = (RING_RADIUS + f) / (double)RING_RADIUS;
        for (int i = 0; i < RING_DOTS; i++) {
            Dot d = ring_dot(i, grow);
            dot(surface, cx + d.x - 1, cy + d.y - 1, c);
        }
        return;
    }
    if (ball_state > 0 || attractor_frame == 0) return;

    bool inside = ball_in_catch_box();
    if (ship_state == 0) {
        // Where the ball's cell lies when its centre is in the box: the
        // centre 7 pixels either side of the ship's point and 9 to 39 below.
        int sx = ship_x / SUBPIXELS - camera_x;
        int sy = ship_y / SUBPIXELS - camera_y;
        Uint32 c =
            inside ? SDL_MapRGB(surface->format, 90, 240, 110) : SDL_MapRGB(surface->format, 250, 170, 40);
        brackets(surface, sx - 15, sy + 1, sx + 14, sy + 46, c);
    }
    int held = ball_state + 32;  // steps held in the box so far
    Uint32 lit = SDL_MapRGB(surface->format, 110, 255, 140);
    Uint32 unlit = SDL_MapRGB(surface->format, 70, 80, 90);
    for (int i = 0; i < RING_DOTS; i++) {
        Dot d = ring_dot(i);
        dot(surface, cx + d.x - 1, cy + d.y - 1, i < held ? lit : unlit);
    }
}
