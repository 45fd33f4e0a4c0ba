// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/picture_file.h"

#include <cerrno>
#include <cstring>

#include "gfx/png_write.h"

// Saves a picture, turning a failed write into a message with the system's reason, and makes
// half-size copies by averaging blocks of pixels.
bool picture_write(const std::string& path, const RgbImage& picture, Diagnostic& error) {
    if (png_write(path, picture)) return true;
    error = Diagnostic{path, 0, 0, std::string("cannot write the picture: ") + std::strerror(errno)};
    return false;
}

RgbImage picture_half(const RgbImage& picture) {
    RgbImage out(picture.width / 2, picture.height / 2);
    for (int y = 0; y < out.height; y++)
        for (int x = 0; x < out.width; x++) {
            int sum[3] = {0, 0, 0};
            for (int k = 0; k < 4; k++) {
                // k runs over the 2 x 2 block: its low bit steps across, its high bit down.
                const uint8_t* p = picture.at(2 * x + (k & 1), 2 * y + (k >> 1));
                for (int i = 0; i < 3; i++) sum[i] += p[i];
            }
            // Adding 2 rounds to nearest: a sum of 10 gives 3.
            out.set(x, y, (uint8_t)((sum[0] + 2) / 4), (uint8_t)((sum[1] + 2) / 4),
                    (uint8_t)((sum[2] + 2) / 4));
        }
    return out;
}
