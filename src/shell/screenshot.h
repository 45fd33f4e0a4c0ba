// SPDX-License-Identifier: GPL-3.0-or-later
// F11: the picture of the moment as a PNG file in "screenshots/", enlarged
// by the display's current factor, under the first free name shot0000.png
// .. shot9999.png. An existing file is never replaced.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "gfx/pcx_write.h"

// Every pixel of picture as a factor x factor block.
RgbImage screenshot_image(SDL_Surface* picture, int factor);

// Writes the shot into folder (made when missing) and returns its path.
// Failures (folder a file or read-only, every name taken) give one stderr
// line and an empty path; the game goes on.
std::string screenshot_take(SDL_Surface* picture, int factor, const std::string& folder = "screenshots");
