// SPDX-License-Identifier: GPL-3.0-or-later
// Renders a recipe into samples: the mix as numbers first (loudness is set
// afterwards, to a peak or to the mix plan), then 16-bit samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "libsound/recipe.h"

const int SOUND_RATE = 22050;

// Adds one voice into mix, from its start for its length (or to the end).
void synth_voice(const Voice& voice, std::vector<double>& mix);

// The recipe's voices mixed, with its fades or its loop seam, unscaled.
std::vector<double> synth_mix(const Recipe& recipe);

// The largest magnitude in the mix.
double synth_peak(const std::vector<double>& mix);

// 16-bit samples of mix * scale (1.0 = full scale), rounded and clamped.
std::vector<int16_t> synth_quantise(const std::vector<double>& mix, double scale);

// The finished mono samples at SOUND_RATE, brought to the recipe's peak;
// false (with a message) when the mix is silent, since a silent sound
// cannot be brought to its peak.
bool synth_render(const Recipe& recipe, std::vector<int16_t>& samples, std::string& error);
