// SPDX-License-Identifier: GPL-3.0-or-later
// A picture of a whole level as the game draws it: the sky with stars, the
// background, every tile, the doors, the weapons, tanks settled on their
// ground, the ball on its stand and the ship at its start.
#pragma once

#include <string>

#include "gfx/pcx_write.h"
#include "levels/diagnostic.h"

// graphics_dir holds tiles.pcx and tiles-mask.pcx (the mask lets the tanks
// settle as they would in the first frames of play).
bool map_render(const std::string& map_path, const std::string& graphics_dir, RgbImage& out,
                Diagnostic& error);
