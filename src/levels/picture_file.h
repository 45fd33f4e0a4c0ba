// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a level preview picture to a file.
#pragma once

#include <string>

#include "gfx/pcx_write.h"
#include "levels/diagnostic.h"

bool picture_write(const std::string& path, const RgbImage& picture, Diagnostic& error);

// The picture at half its width and height, each pixel the mean of four.
RgbImage picture_half(const RgbImage& picture);
