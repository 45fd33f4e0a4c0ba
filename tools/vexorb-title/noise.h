// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed-seed randomness for the pictures: the same sources give the same
// bytes on every build.
#pragma once

#include <cstdint>

struct Rng {
    uint64_t state;
    explicit Rng(uint64_t seed) : state(seed) {}
    uint64_t next();                    // splitmix64
    double unit();                      // 0 <= u < 1
    int below(int n) { return (int)(unit() * n); }
};

// Smooth value noise in about -1..1, and a few octaves of it.
double value_noise(double x, double y, uint32_t seed);
double fractal_noise(double x, double y, uint32_t seed, int octaves);
