// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing helpers for the contact sheets: a plain RGB canvas, cell copies
// from the loaded sheets and a tiny 3x5 digit font for cell numbers.
#pragma once

#include <SDL/SDL.h>

#include <string>

#include "gfx/pcx_write.h"

struct Canvas {
    RgbImage image;
    Canvas(int w, int h, uint8_t grey) : image(w, h) {
        for (size_t i = 0; i < image.pixels.size(); i++) image.pixels[i] = grey;
    }
    void fill(int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        for (int yy = y; yy < y + h; yy++)
            for (int xx = x; xx < x + w; xx++) image.set(xx, yy, r, g, b);
    }
};

// Digits 0-9 in a 3x5 grid, enlarged by `scale`; returns the width used.
int draw_number(Canvas& c, int x, int y, int value, int scale, uint8_t r, uint8_t g, uint8_t b);

// Copies a w x h rectangle of a surface to the canvas, each pixel as a
// scale x scale block. Black source pixels become a dark checker (so that
// near-black art can be told from transparency) unless `keep_black`.
void copy_enlarged(Canvas& c, SDL_Surface* src, int sx, int sy, int w, int h, int dx, int dy, int scale,
                   bool keep_black);
