// Writes a picture as PNG with stored (uncompressed) deflate blocks: enough
// for the README copies of the title pictures, no compression library needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gfx/pcx_write.h"

std::vector<uint8_t> png_encode(const RgbImage& image);
bool png_write(const std::string& path, const RgbImage& image);
