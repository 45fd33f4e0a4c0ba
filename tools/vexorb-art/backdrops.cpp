// SPDX-License-Identifier: GPL-3.0-or-later
// The three far backgrounds, drawn behind the grid at three-quarter speed.
// They are never solid (their mask is black: each collision picture places
// the background at its own offset), dark and low in contrast, repeat every
// 16 pixels across, and the fill cells repeat downward too.
#include <cmath>

#include "generators.h"
#include "noise.h"

namespace {

int clamp5(int v) { return v < 0 ? 0 : v > 5 ? 5 : v; }

// Background 0: a distant blue rock face, big soft blocks.
int far_rock(int x, int y) {
    // nearest of four points on the 16-pixel torus, and the gap to the next
    static const double px[4] = {3.5, 11.0, 6.5, 13.5}, py[4] = {4.0, 2.5, 11.0, 10.0};
    double f1 = 99, f2 = 99;
    int nearest = 0;
    for (int i = 0; i < 4; i++) {
        double dx = std::fabs(x + 0.5 - px[i]), dy = std::fabs(y + 0.5 - py[i]);
        dx = std::min(dx, 16 - dx);
        dy = std::min(dy, 16 - dy);
        double d = std::sqrt(dx * dx + dy * dy);
        if (d < f1) { f2 = f1; f1 = d; nearest = i; }
        else if (d < f2) f2 = d;
    }
    if (f2 - f1 < 0.8) return 0;
    double n = periodic_noise(x, y, 16, 4, 902);
    int level = 1 + (nearest % 2);
    if (n > 0.7) level++;
    return level;
}

// Background 1: the back wall of a bunker, big blocks in staggered courses.
int far_blocks(int x, int y) {
    int course = y / 8;
    int bx = wrap(x + (course % 2) * 8, 16);
    int by = y % 8;
    if (by == 7 || bx == 15) return 0;
    if (by == 0 || bx == 0) return 3;
    int level = 2;
    if (periodic_noise(x, y, 16, 4, 911) > 0.7) level = 1;
    if (bx == 3 && by == 3) level = 1;  // bolt hole
    return level;
}

// Background 2: dark teal stone with upright grooves.
int far_columns(int x, int y) {
    int cx = x % 8;
    int level = 2;
    if (cx == 0) level = 0;
    else if (cx == 1) level = 3;
    else if (cx == 7) level = 1;
    if (periodic_noise(x, y, 16, 4, 921) > 0.72 && cx > 1 && cx < 7) level = 1;
    if (y % 16 == 12 && cx > 1) level = std::min(level, 1);  // joints between drums
    return level;
}

using Fill = int (*)(int, int);

void fill_cell(SheetPair& sheets, int n, Fill fill, const std::vector<Rgb>& ramp, const char* who) {
    CellArt art;
    for (int y = 0; y < CELL; y++)
        for (int x = 0; x < CELL; x++) art.set(x, y, ramp[(size_t)clamp5(fill(x, y))], false);
    put_cell(sheets, n, art, who);
}

// The top row of a background: the fill darkens upward and thins out into
// the dark through an ordered dither, so that where the background starts,
// inside a cave or under the sky, there is no edge to see. The lowest rows
// are the plain fill and join the cell below.
void fade_cell(SheetPair& sheets, int n, Fill fill, const std::vector<Rgb>& ramp, const char* who) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    CellArt art;
    for (int y = 0; y < CELL; y++) {
        for (int x = 0; x < CELL; x++) {
            double threshold = (bayer[y % 4][x % 4] + 0.5) / 16.0;
            double cover = (y + 0.5) / 7.0;  // share of pixels drawn, full from row 7
            if (cover < threshold) continue;
            double strength = std::min(1.0, (y + 1) / 13.0);  // full from row 12
            double level = fill(x, y) * strength + threshold - 0.5;
            art.set(x, y, ramp[(size_t)clamp5((int)std::floor(level + 0.5))], false);
        }
    }
    put_cell(sheets, n, art, who);
}

void backgrounds(SheetPair& sheets, const Palette& palette) {
    const std::vector<Rgb>& blue = palette.ramp("bgblue", "backgrounds: ");
    const std::vector<Rgb>& brown = palette.ramp("bgbrown", "backgrounds: ");
    const std::vector<Rgb>& teal = palette.ramp("bgteal", "backgrounds: ");

    fill_cell(sheets, 314, far_rock, blue, "background 0");
    fade_cell(sheets, 294, far_rock, blue, "background 0 top");

    fill_cell(sheets, 315, far_blocks, brown, "background 1");
    fade_cell(sheets, 295, far_blocks, brown, "background 1 top");

    fill_cell(sheets, 275, far_columns, teal, "background 2");
    fade_cell(sheets, 335, far_columns, teal, "background 2 top");

    // The wave rows of background 2: a conduit across the stone whose pulse
    // runs through frames 317..379 and rests in 316. The top and bottom rows
    // stay the plain stone, so the band joins 275 and itself upward and down.
    static const int waves[12] = {316, 317, 318, 319, 336, 337, 338, 339, 358, 359, 378, 379};
    for (int k = 0; k < 12; k++) {
        CellArt art;
        double strength = k == 0 ? 0.0 : det_sin(3.14159265 * k / 12.0);
        double centre = (k - 1) * 16.0 / 11.0;
        for (int y = 0; y < CELL; y++) {
            for (int x = 0; x < CELL; x++) {
                int level = far_columns(x, y);
                if (y == 5) level = 1;
                else if (y == 6) level = 3;
                else if (y == 7 || y == 8) level = 2;
                else if (y == 9) level = 1;
                else if (y == 10) level = 0;
                if (y >= 7 && y <= 8 && k > 0) {
                    double d = std::fabs(x + 0.5 - centre);
                    d = std::min(d, 16.0 - d);
                    double glow = strength * (1.0 - d / 4.0);
                    if (glow > 0.7) level = 5;
                    else if (glow > 0.35) level = 4;
                    else if (glow > 0.05) level = 3;
                }
                art.set(x, y, teal[(size_t)clamp5(level)], false);
            }
        }
        put_cell(sheets, waves[k], art, "background 2 wave");
    }
}

}  // namespace

void generate_backdrops(SheetPair& sheets, const Palette& palette) { backgrounds(sheets, palette); }
