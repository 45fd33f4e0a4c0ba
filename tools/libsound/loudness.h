// SPDX-License-Identifier: GPL-3.0-or-later
// How loud a sound is, the way the mix plan counts it: the signal weighted
// like the ear (the K curve of broadcast loudness meters: a shelf that
// lifts the presence range, a cut below 40 Hz), its mean square taken in
// 50 ms blocks, and only the sounding blocks averaged: those within 20 dB
// of the loudest. So a short zap is measured while it sounds, not over its
// silent tail, and a piece of music over all of it. The figure is in dB on
// the scale of loudness meters (-0.691 + 10 log10 of the mean square): a
// full-scale 1 kHz sine reads -3.0.
#pragma once

#include <vector>

struct Loudness {
    double loudness_db = -200.0;  // over the sounding part
    double peak_db = -200.0;      // the largest sample, dBFS
    double sounding_seconds = 0.0;
};

// Samples in -1..1 at rate.
Loudness measure_loudness(const std::vector<double>& samples, int rate);
