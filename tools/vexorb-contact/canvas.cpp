// SPDX-License-Identifier: GPL-3.0-or-later
#include "canvas.h"

#include "gfx/pixel.h"

namespace {

// Rows of each digit, three bits each (left = 4).
const uint8_t DIGITS[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

}  // namespace

// Each digit takes 4 * scale pixels, three columns and a blank one, and the returned width leaves
// out the last blank: 42 at scale 2 gives 16 - 2 = 14. The value must not be negative, because a
// minus sign has no row in DIGITS.
int draw_number(Canvas& c, int x, int y, int value, int scale, uint8_t r, uint8_t g, uint8_t b) {
    std::string s = std::to_string(value);
    int cx = x;
    for (char ch : s) {
        const uint8_t* d = DIGITS[ch - '0'];
        for (int row = 0; row < 5; row++)
            for (int col = 0; col < 3; col++)
                if (d[row] & (4 >> col)) c.fill(cx + col * scale, y + row * scale, scale, scale, r, g, b);
        cx += 4 * scale;
    }
    return cx - x - scale;
}

void copy_enlarged(Canvas& c, SDL_Surface* src, int sx, int sy, int w, int h, int dx, int dy, int scale,
                   bool keep_black) {
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            Uint8 r = 0, g = 0, b = 0;
            // A source position outside the surface keeps r, g and b at 0, so it is treated as a
            // black pixel.
            if (sx + x >= 0 && sy + y >= 0 && sx + x < src->w && sy + y < src->h)
                SDL_GetRGB(get_pixel(src, sx + x, sy + y), src->format, &r, &g, &b);
            if (r == 0 && g == 0 && b == 0 && !keep_black) {
                for (int by = 0; by < scale; by++)
                    for (int bx = 0; bx < scale; bx++) {
                        int px = dx + x * scale + bx, py = dy + y * scale + by;
                        // The checker is counted in canvas pixels, six to a square, not in source
                        // pixels, so it runs on unbroken from one source pixel to the next.
                        bool o = ((px / 6) + (py / 6)) & 1;
                        c.image.set(px, py, o ? 26 : 0, o ? 16 : 0, o ? 32 : 0);
                    }
                continue;
            }
            c.fill(dx + x * scale, dy + y * scale, scale, scale, r, g, b);
        }
    }
}
