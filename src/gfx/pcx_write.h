// SPDX-License-Identifier: GPL-3.0-or-later
// Writes pictures as PCX files (SDL_image reads PCX but cannot write it).
// The build uses it to turn the game's pixel-art sources into graphics/.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A plain RGB picture, 3 bytes per pixel, rows top to bottom.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    RgbImage() = default;
    RgbImage(int w, int h) : width(w), height(h), pixels((size_t)w * h * 3, 0) {}

    void set(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        uint8_t* p = &pixels[((size_t)y * width + x) * 3];
        p[0] = r;
        p[1] = g;
        p[2] = b;
    }
    const uint8_t* at(int x, int y) const { return &pixels[((size_t)y * width + x) * 3]; }
};

// The bytes of a 24-bit (three plane, RLE) PCX file of the picture.
std::vector<uint8_t> pcx_encode(const RgbImage& image);

// Writes the picture to path; false when the file cannot be written.
bool pcx_write(const std::string& path, const RgbImage& image);
