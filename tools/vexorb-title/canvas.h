// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing surfaces for the full-screen pictures: a colour canvas that knows
// which pixels were painted (the rest stays black, the game's transparency)
// and plain coverage masks for letters and silhouettes.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/pcx_write.h"

struct Rgb {
    double r = 0, g = 0, b = 0;
};

Rgb rgb(int r, int g, int b);
Rgb mix(const Rgb& a, const Rgb& b, double t);

// Picks along a colour ramp at t (0..1) with a 4x4 ordered dither between
// neighbouring entries, so gradients keep to a few colours but read smooth.
Rgb ramp_dither(const std::vector<Rgb>& ramp, double t, int x, int y);

struct Mask {
    int width = 0, height = 0;
    std::vector<uint8_t> bits;

    Mask() = default;
    Mask(int w, int h) : width(w), height(h), bits((size_t)w * h, 0) {}
    bool get(int x, int y) const {
        return x >= 0 && y >= 0 && x < width && y < height && bits[(size_t)y * width + x];
    }
    void set(int x, int y, bool on = true) {
        if (x >= 0 && y >= 0 && x < width && y < height) bits[(size_t)y * width + x] = on;
    }
    Mask shifted(int dx, int dy) const;
    Mask grown(int radius) const;  // round dilation
    Mask minus(const Mask& other) const;
    // The painted pixels of other, copied into this mask at (x, y).
    void stamp(const Mask& other, int x, int y);
};

struct Canvas {
    int width = 0, height = 0;
    std::vector<Rgb> colour;
    std::vector<uint8_t> painted;

    Canvas(int w, int h) : width(w), height(h), colour((size_t)w * h), painted((size_t)w * h, 0) {}
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgb get(int x, int y) const { return colour[(size_t)y * width + x]; }
    void put(int x, int y, const Rgb& c);
    void blend(int x, int y, const Rgb& c, double alpha);  // over what is there

    // The finished picture. Painted pixels never come out as pure black:
    // black is the colour key, so the darkest drawn colour is (8, 8, 12).
    RgbImage to_image() const;
};
