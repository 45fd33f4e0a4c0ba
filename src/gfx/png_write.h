// SPDX-License-Identifier: GPL-3.0-or-later
// Writes pictures as compressed 8-bit RGB PNG files through libpng: the one
// PNG writer of the game (screenshots), the tools and the tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/pcx_write.h"

// The bytes of an 8-bit RGB PNG of the picture (empty for an empty picture
// or when libpng fails).
std::vector<uint8_t> png_encode(const RgbImage& image);

// Writes the picture to path; false when the file cannot be written.
bool png_write(const std::string& path, const RgbImage& image);
