// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed-seed hash noise: the sheets must come out byte-identical on every
// build, so nothing here reads a clock or a global generator.
#pragma once

#include <cmath>
#include <cstdint>

inline uint32_t hash_mix(uint32_t h) {
    h ^= h >> 16;
    h *= 0x7feb352dU;
    h ^= h >> 15;
    h *= 0x846ca68bU;
    h ^= h >> 16;
    return h;
}

inline uint32_t hash3(int x, int y, uint32_t seed) {
    uint32_t h = seed * 0x9e3779b9U;
    h = hash_mix(h ^ (uint32_t)x * 0x85ebca6bU);
    h = hash_mix(h ^ (uint32_t)y * 0xc2b2ae35U);
    return h;
}

// A value in [0, 1) for a lattice point.
inline double hash_unit(int x, int y, uint32_t seed) {
    return (hash3(x, y, seed) >> 8) * (1.0 / 16777216.0);
}

inline int wrap(int v, int period) {
    int m = v % period;
    return m < 0 ? m + period : m;
}

// Smooth value noise that repeats every `period` pixels in x and y, with
// lattice spacing `step` (period must be a multiple of step).
inline double periodic_noise(double x, double y, int period, int step, uint32_t seed) {
    const int cells = period / step;
    double gx = x / step, gy = y / step;
    int ix = (int)(gx >= 0 ? gx : gx - 1), iy = (int)(gy >= 0 ? gy : gy - 1);
    double fx = gx - ix, fy = gy - iy;
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    double v00 = hash_unit(wrap(ix, cells), wrap(iy, cells), seed);
    double v10 = hash_unit(wrap(ix + 1, cells), wrap(iy, cells), seed);
    double v01 = hash_unit(wrap(ix, cells), wrap(iy + 1, cells), seed);
    double v11 = hash_unit(wrap(ix + 1, cells), wrap(iy + 1, cells), seed);
    double a = v00 + (v10 - v00) * sx;
    double b = v01 + (v11 - v01) * sx;
    return a + (b - a) * sy;
}

// 4x4 ordered-dither threshold in [0, 1); repeats every 4 pixels, so it
// tiles with the 16-pixel cells.
inline double bayer4(int x, int y) {
    static const int m[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    return (m[wrap(y, 4)][wrap(x, 4)] + 0.5) / 16.0;
}

// Sine, cosine and atan2 from basic arithmetic only (which IEEE rounds the
// same everywhere), so the drawing does not depend on the C library's last
// bits. Accurate to about 1e-9, far below a pixel.
constexpr double ART_PI = 3.14159265358979323846;

inline double det_sin(double x) {
    double k = x / (2 * ART_PI);
    k = (double)(long long)(k >= 0 ? k + 0.5 : k - 0.5);
    x -= k * 2 * ART_PI;  // now in [-pi, pi]
    if (x > ART_PI / 2) x = ART_PI - x;
    if (x < -ART_PI / 2) x = -ART_PI - x;
    double x2 = x * x, term = x, sum = x;
    for (int n = 1; n < 12; n++) {
        term *= -x2 / ((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

inline double det_cos(double x) { return det_sin(x + ART_PI / 2); }

inline double det_atan(double z) {  // |z| <= 1
    // atan z = 2 atan(z / (1 + sqrt(1 + z^2))) halves the argument twice,
    // then the series converges fast
    double t = z;
    for (int i = 0; i < 2; i++) t = t / (1 + std::sqrt(1 + t * t));
    double t2 = t * t, term = t, sum = t;
    for (int n = 1; n < 20; n++) {
        term *= -t2;
        sum += term / (2 * n + 1);
    }
    return 4 * sum;
}

inline double det_atan2(double y, double x) {
    if (x == 0 && y == 0) return 0;
    double ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
    double a = ay <= ax ? det_atan(ay / ax) : ART_PI / 2 - det_atan(ax / ay);
    if (x < 0) a = ART_PI - a;
    return y < 0 ? -a : a;
}
