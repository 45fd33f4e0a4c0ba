// SPDX-License-Identifier: GPL-3.0-or-later
#include "noise.h"

#include <cmath>

// Repeatable randomness comes in two forms. Rng steps through a sequence, so its results depend on
// call order. The noise functions hash coordinates and a seed, so they can be sampled in any
// order.
uint64_t Rng::next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Keeping 53 bits and dividing by 2^53 is exact in a double and stays below 1.
double Rng::unit() { return (double)(next() >> 11) / 9007199254740992.0; }

namespace {

double lattice(int x, int y, uint32_t seed) {
    uint32_t h = (uint32_t)x * 374761393u + (uint32_t)y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return (double)h / 2147483647.5 - 1.0;
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

}  // namespace

double value_noise(double x, double y, uint32_t seed) {
    // floor, unlike a cast, keeps cells continuous below zero: -0.3 lies in cell -1.
    const int xi = (int)std::floor(x), yi = (int)std::floor(y);
    const double fx = smooth(x - xi), fy = smooth(y - yi);
    const double a = lattice(xi, yi, seed), b = lattice(xi + 1, yi, seed);
    const double c = lattice(xi, yi + 1, seed), d = lattice(xi + 1, yi + 1, seed);
    const double top = a + (b - a) * fx, bottom = c + (d - c) * fx;
    return top + (bottom - top) * fy;
}

double fractal_noise(double x, double y, uint32_t seed, int octaves) {
    double sum = 0.0, amp = 1.0, norm = 0.0;
    for (int i = 0; i < octaves; i++) {
        sum += value_noise(x, y, seed + (uint32_t)i * 101u) * amp;
        norm += amp;
        amp *= 0.5;
        x *= 2.0;
        y *= 2.0;
    }
    // Dividing by the summed weights keeps the range of a single octave; octaves must be at least
    // 1.
    return sum / norm;
}
