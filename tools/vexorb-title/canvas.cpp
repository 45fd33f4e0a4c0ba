// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include <algorithm>
#include <cmath>

// Pictures are composed here in floating point and turned into bytes only at the end. Masks say
// where a shape lies, and scene code turns them into coloured pixels through Canvas::put and
// Canvas::blend, which also mark those pixels as painted. Canvas::to_image is the last step: it
// rounds and clamps the colours and passes on only the painted pixels. Writes outside a mask or
// canvas are dropped, so callers may draw across the edges.
Rgb rgb(int r, int g, int b) {
    Rgb c;
    c.r = r;
    c.g = g;
    c.b = b;
    return c;
}

Rgb mix(const Rgb& a, const Rgb& b, double t) {
    Rgb c;
    c.r = a.r + (b.r - a.r) * t;
    c.g = a.g + (b.g - a.g) * t;
    c.b = a.b + (b.b - a.b) * t;
    return c;
}

Rgb ramp_dither(const std::vector<Rgb>& ramp, double t, int x, int y) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    if (ramp.size() == 1) return ramp[0];
    t = std::min(1.0, std::max(0.0, t)) * (double)(ramp.size() - 1);
    int i = (int)t;
    // At t = 1 the index lands on the last entry, which has no neighbour to dither with. The ramp
    // must hold at least one entry.
    if (i >= (int)ramp.size() - 1) return ramp.back();
    const double f = t - i;
    // With three entries and t = 0.3, the position is 0.6, so ten of the sixteen cells have a
    // lower threshold and take entry 1; the other six take entry 0.
    const double threshold = (bayer[y & 3][x & 3] + 0.5) / 16.0;
    return f > threshold ? ramp[(size_t)i + 1] : ramp[(size_t)i];
}

Mask Mask::shifted(int dx, int dy) const {
    Mask out(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (get(x - dx, y - dy)) out.set(x, y);
    return out;
}

Mask Mask::grown(int radius) const {
    Mask out(width, height);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            if (!get(x, y)) continue;
            // The extra radius in the limit rounds the disc outwards: radius 1 fills the whole 3x3
            // block, radius 2 a 5x5 block without its corners.
            for (int dy = -radius; dy <= radius; dy++)
                for (int dx = -radius; dx <= radius; dx++)
                    if (dx * dx + dy * dy <= radius * radius + radius) out.set(x + dx, y + dy);
        }
    return out;
}

Mask Mask::minus(const Mask& other) const {
    Mask out = *this;
    // Bits are matched by index, so both masks must have the same size.
    for (size_t i = 0; i < bits.size(); i++)
        if (other.bits[i]) out.bits[i] = 0;
    return out;
}

void Mask::stamp(const Mask& other, int x0, int y0) {
    for (int y = 0; y < other.height; y++)
        for (int x = 0; x < other.width; x++)
            if (other.get(x, y)) set(x0 + x, y0 + y);
}

void Canvas::put(int x, int y, const Rgb& c) {
    if (!inside(x, y)) return;
    colour[(size_t)y * width + x] = c;
    painted[(size_t)y * width + x] = 1;
}

void Canvas::blend(int x, int y, const Rgb& c, double alpha) {
    if (!inside(x, y)) return;
    const size_t i = (size_t)y * width + x;
    // An unpainted pixel counts as black here, so a faint blend on it gives a dark colour, not a
    // transparent one.
    colour[i] = mix(colour[i], c, alpha);
    painted[i] = 1;
}

RgbImage Canvas::to_image() const {
    RgbImage image(width, height);
    auto channel = [](double v, int floor_value) {
        const int c = (int)std::lround(std::min(255.0, std::max(0.0, v)));
        return (uint8_t)std::max(c, floor_value);
    };
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            const size_t i = (size_t)y * width + x;
            if (!painted[i]) continue;
            const Rgb& c = colour[i];
            image.set(x, y, channel(c.r, 8), channel(c.g, 8), channel(c.b, 12));
        }
    return image;
}
