// SPDX-License-Identifier: GPL-3.0-or-later
#include "effects.h"

#include <algorithm>
#include <cmath>

// Letter masks are turned into finished lettering, and small helpers prepare those masks or add
// glints. A mask is usually slanted first, then placed on a canvas-sized mask, then given to
// paint_logo, whose layers all derive from it by growing, shifting and subtracting. The layers go
// down from back to front: glow, shadow and rim, outline, and last the letter fill, which
// overwrites what the glow left inside the letters.
void paint_logo(Canvas& canvas, const Mask& letters, const LogoStyle& style) {
    int top = letters.height, bottom = -1;
    for (int y = 0; y < letters.height; y++)
        for (int x = 0; x < letters.width; x++)
            if (letters.get(x, y)) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    // No letter pixel was found, so the canvas stays untouched.
    if (bottom < 0) return;

    // Glow: rings of falling strength around the outlined letters.
    const Mask body = letters.grown(1);
    Mask inner = body;
    for (int d = 1; d <= style.glow_radius; d++) {
        const Mask ring_outer = body.grown(d);
        // Removing the previous disc leaves a band one step wide, so no pixel is blended by two
        // rings.
        const Mask ring = ring_outer.minus(inner);
        // With glow_alpha 0.4 and glow_radius 4 the rings get 0.4, 0.3, 0.2 and 0.1.
        const double a = style.glow_alpha * (1.0 - (double)(d - 1) / style.glow_radius);
        for (int y = 0; y < ring.height; y++)
            for (int x = 0; x < ring.width; x++)
                if (ring.get(x, y)) canvas.blend(x, y, style.glow, a);
        inner = ring_outer;
    }

    const Mask shadow = body.shifted(style.shadow_dx, style.shadow_dy).minus(body);
    const Mask rim = letters.grown(2).minus(body);
    for (int y = 0; y < canvas.height; y++)
        for (int x = 0; x < canvas.width; x++) {
            if (shadow.get(x, y)) canvas.blend(x, y, style.drop_shadow, 0.85);
            else if (rim.get(x, y)) canvas.blend(x, y, style.outline, 0.55);
            if (body.get(x, y) && !letters.get(x, y)) canvas.put(x, y, style.outline);
        }

    // The minimum of 1 avoids dividing by zero when the letters are a single row high.
    const double span = std::max(1, bottom - top);
    for (int y = top; y <= bottom; y++)
        for (int x = 0; x < letters.width; x++) {
            if (!letters.get(x, y)) continue;
            const double t = (y - top) / span;
            // Each half is rescaled to its own 0..1. With the horizon at 0.5, t = 0.75 is halfway
            // down the lower ramp; at 0.5 exactly that ramp starts afresh, which makes the hard
            // horizon line.
            Rgb c = t < style.horizon
                        ? ramp_dither(style.upper, t / style.horizon, x, y)
                        : ramp_dither(style.lower, (t - style.horizon) / (1.0 - style.horizon), x, y);
            const bool lit = !letters.get(x - 1, y) || !letters.get(x, y - 1) ||
                             !letters.get(x - 1, y - 1);
            const bool shaded = !letters.get(x + 1, y) || !letters.get(x, y + 1) ||
                                !letters.get(x + 1, y + 1);
            // Thin strokes can be lit and shaded at once; they skip both edge colours and can only
            // get the softer inner highlight.
            if (lit && !shaded) c = style.highlight;
            else if (shaded && !lit) c = style.edge_shadow;
            else if (!letters.get(x - 2, y) || !letters.get(x, y - 2)) c = mix(c, style.highlight, 0.45);
            canvas.put(x, y, c);
        }
}

void sparkle(Canvas& canvas, int x, int y, int arm, const Rgb& colour) {
    canvas.blend(x, y, colour, 1.0);
    for (int i = 1; i <= arm; i++) {
        // The centre is at full strength and the arms fade without reaching zero: arm 3 gives
        // 0.75, 0.5 and 0.25.
        const double a = 1.0 - (double)i / (arm + 1);
        canvas.blend(x + i, y, colour, a);
        canvas.blend(x - i, y, colour, a);
        canvas.blend(x, y + i, colour, a);
        canvas.blend(x, y - i, colour, a);
    }
    for (int d = -1; d <= 1; d += 2)
        for (int e = -1; e <= 1; e += 2) canvas.blend(x + d, y + e, colour, 0.35);
}

Mask slanted(const Mask& m, double slant) {
    // The top row moves furthest, by exactly this amount, so the widened mask holds it. A height
    // of 21 with slant 0.25 adds 5 columns.
    const int extra = (int)std::lround((m.height - 1) * slant);
    Mask out(m.width + extra, m.height);
    for (int y = 0; y < m.height; y++) {
        const int dx = (int)std::lround((m.height - 1 - y) * slant);
        for (int x = 0; x < m.width; x++)
            if (m.get(x, y)) out.set(x + dx, y);
    }
    return out;
}

Mask placed(const Mask& m, int canvas_w, int canvas_h, int x, int y) {
    Mask out(canvas_w, canvas_h);
    out.stamp(m, x, y);
    return out;
}
