// SPDX-License-Identifier: GPL-3.0-or-later
// Renders a recipe into 16-bit samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "recipe.h"

const int SOUND_RATE = 22050;

// The finished mono samples at SOUND_RATE; false (with a message) when the
// mix is silent, since a silent sound cannot be brought to its peak.
bool synth_render(const Recipe& recipe, std::vector<int16_t>& samples, std::string& error);
