// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of a sound, so that it can be seen as well as heard: its
// waveform and its spectrogram, both over the whole length, left to right.
#pragma once

#include <vector>

#include "gfx/pcx_write.h"

constexpr int PICTURE_WIDTH = 800;

// The waveform, 800 x 161: for every column the lowest and highest sample
// (dim) and the RMS above and below the middle (bright); grey marks on the
// edges every second (every ten for sounds over twenty seconds), grey lines
// at -6 and -20 dBFS.
RgbImage waveform_picture(const std::vector<double>& samples, int rate);

// The spectrogram, 800 x 240: frequency upward on an octave scale from
// 40 Hz to half the rate (a grey line at every octave from 55 Hz, a
// brighter one at 440), loudness as colour from dark blue (-90 dBFS) over
// violet and orange to white (0 dBFS) in steps of 3 dB; time marks as on
// the waveform.
RgbImage spectrogram_picture(const std::vector<double>& samples, int rate);
