// SPDX-License-Identifier: GPL-3.0-or-later
// The late-90s logo treatment: soft glow, drop shadow, dark outline, a
// two-part metal gradient with a horizon, bevelled edges and sparkles.
#pragma once

#include <vector>

#include "canvas.h"

struct LogoStyle {
    std::vector<Rgb> upper;  // fill above the horizon, top to horizon
    std::vector<Rgb> lower;  // fill below it, horizon to bottom
    double horizon = 0.5;    // where the two meet, 0..1 of the letter height
    Rgb highlight, edge_shadow, outline, drop_shadow, glow;
    double glow_alpha = 0.5;
    int glow_radius = 4;
    int shadow_dx = 3, shadow_dy = 3;
};

// Paints the letters of mask (canvas-sized) onto the canvas.
void paint_logo(Canvas& canvas, const Mask& letters, const LogoStyle& style);

// A four-pointed glint centred on (x, y), arms of the given length.
void sparkle(Canvas& canvas, int x, int y, int arm, const Rgb& colour);

// Shifts each row to the right by (bottom - row) * slant: italic letters.
Mask slanted(const Mask& m, double slant);

// A canvas-sized mask with m copied in at (x, y).
Mask placed(const Mask& m, int canvas_w, int canvas_h, int x, int y);
