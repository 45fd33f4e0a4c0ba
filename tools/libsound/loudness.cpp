// SPDX-License-Identifier: GPL-3.0-or-later
#include "libsound/loudness.h"

#include <algorithm>
#include <cmath>

namespace {

// Measures loudness by running the samples through two filters in series, shelf then high_pass,
// and averaging the power of the blocks near the loudest. Each Biquad remembers its last two
// inputs and outputs, so samples must pass in order and every measurement starts with fresh
// filters.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// The two stages of the K weighting, made for any rate from their analogue
// prototypes (shelf: +4 dB above about 1.7 kHz; high-pass at 38 Hz).
Biquad shelf(int rate) {
    const double k = std::tan(3.141592653589793 * 1681.974450955533 / rate);
    const double q = 0.7071752369554196;
    const double vh = std::pow(10.0, 3.999843853973347 / 20.0);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1.0 + k / q + k * k;
    // The values fill b0, b1, b2, a1 and a2 in that order, already divided by a0, so run needs no
    // division; the memory starts at zero.
    return {(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
            2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

Biquad high_pass(int rate) {
    const double k = std::tan(3.141592653589793 * 38.13547087602444 / rate);
    const double q = 0.5003270373238773;
    const double a0 = 1.0 + k / q + k * k;
    // The weights 1, -2, 1 add up to zero, so a constant offset in the samples dies away and does
    // not count as loudness.
    return {1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

}  // namespace

Loudness measure_loudness(const std::vector<double>& samples, int rate) {
    Loudness out;
    if (samples.empty()) return out;
    double peak = 0.0;
    for (double s : samples) peak = std::max(peak, std::fabs(s));
    if (peak > 0.0) out.peak_db = 20.0 * std::log10(peak);

    Biquad a = shelf(rate), b = high_pass(rate);
    // At 44100 Hz a block is 2205 samples. A sound shorter than that becomes one block of its own
    // length.
    const size_t block = std::min(samples.size(), (size_t)(rate / 20));
    std::vector<double> blocks;
    double sum = 0.0;
    size_t in_block = 0;
    for (double s : samples) {
        const double w = b.run(a.run(s));
        sum += w * w;
        if (++in_block == block) {
            blocks.push_back(sum / (double)block);
            sum = 0.0;
            in_block = 0;
        }
    }
    // A short last block counts when it is at least half a block.
    if (in_block * 2 >= block && in_block > 0) blocks.push_back(sum / (double)in_block);
    const double loudest = blocks.empty() ? 0.0 : *std::max_element(blocks.begin(), blocks.end());
    // Silence keeps the default of -200 dB, and the logarithm below never sees zero.
    if (loudest <= 0.0) return out;
    const double gate = loudest * 0.01;  // 20 dB down
    double total = 0.0;
    int counted = 0;
    for (double m : blocks)
        if (m >= gate) {
            total += m;
            counted++;
        }
    // The loudest block always passes its own gate, so counted is at least 1 here.
    out.loudness_db = -0.691 + 10.0 * std::log10(total / counted);
    out.sounding_seconds = (double)counted * (double)block / rate;
    return out;
}
