// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures whose geometry the game depends on and that are easier to get
// exactly right by formula: the ball and its contact shapes, the energy
// gates and barriers, and the patrol tank's seven fixed barrels.
#include <cmath>

#include "generators.h"
#include "noise.h"

namespace {

// The ball: pixels with (x-8)^2 + (y-8)^2 <= 20. Its contact shapes are
// four disjoint wedges of that disc, four pixels deep, so the ball cannot
// skip a one-pixel wall at four pixels a step and a side hit never counts
// as a bounce from below.
bool in_ball(int x, int y) { return (x - 8) * (x - 8) + (y - 8) * (y - 8) <= 20; }

void ball(SheetPair& sheets, const Palette& palette) {
    const char* ramps[2] = {"white", "ballblue"};
    for (int b = 0; b < 2; b++) {
        const std::vector<Rgb>& r = palette.ramp(ramps[b], "ball: ");
        CellArt art;
        const double R = std::sqrt(20.5);
        const double lx = -0.45, ly = -0.62, lz = 0.64;
        for (int y = 0; y < CELL; y++) {
            for (int x = 0; x < CELL; x++) {
                if (!in_ball(x, y)) continue;
                double nx = (x - 8) / R, ny = (y - 8) / R;
                double nz = std::sqrt(std::max(0.0, 1 - nx * nx - ny * ny));
                double i = nx * lx + ny * ly + nz * lz;
                int level = (int)std::floor(i * 4.2 + 1.6 + (bayer4(x, y) - 0.5) * 0.8);
                if (x == 6 && y == 6) level = 5;
                art.set(x, y, r[(size_t)std::max(0, std::min(4, level))], false);
            }
        }
        art.set(6, 6, r[5], false);
        put_cell(sheets, 320 + b, art, "ball");
    }
    // Contact shapes: mask only, their colour half is never drawn.
    static const int cells[4] = {340, 342, 360, 362};  // upper, right, lower, left
    for (int k = 0; k < 4; k++) {
        sheets.claim(cells[k], CELL, CELL, false, "ball contact shape: ");
        for (int y = 0; y < CELL; y++) {
            for (int x = 0; x < CELL; x++) {
                int dx = x - 8, dy = y - 8;
                bool on = false;
                switch (k) {
                    case 0: on = -dy > std::abs(dx); break;
                    case 1: on = dx > std::abs(dy); break;
                    case 2: on = dy > std::abs(dx); break;
                    case 3: on = -dx > std::abs(dy); break;
                }
                if (on && in_ball(x, y)) sheets.solid(cell_x(cells[k]) + x, cell_y(cells[k]) + y);
            }
        }
    }
}

// A straight beam across the cell: along x for horizontal ones.
void beam(SheetPair& sheets, const Palette& palette, int n, bool horizontal, const char* ramp_name,
          int from, int to, int bright, unsigned seed, const char* who) {
    const std::vector<Rgb>& r = palette.ramp(ramp_name, who);
    CellArt art;
    const int mid2 = from + to;  // twice the beam's centre line
    for (int a = 0; a < CELL; a++) {
        for (int b = from; b <= to; b++) {
            int off = std::abs(2 * b - mid2);  // 0 at the core
            int level = bright - off / 2;
            double flicker = periodic_noise(a, b, 16, 2, seed);
            if (flicker > 0.7) level++;
            if (flicker < 0.2) level--;
            int x = horizontal ? a : b, y = horizontal ? b : a;
            art.set(x, y, r[(size_t)std::max(1, std::min(5, level))], true);
        }
    }
    put_cell(sheets, n, art, who);
}

// Pulsing barrier: a crackling band whose brightness follows the pulse.
void barrier(SheetPair& sheets, const Palette& palette, int n, bool horizontal, int strength, unsigned seed) {
    const std::vector<Rgb>& r = palette.ramp("magenta", "barrier: ");
    CellArt art;
    for (int a = 0; a < CELL; a++) {
        // a zigzag arc running along the band
        int arc = 7 + (int)std::lround(2.5 * det_sin(a * 3.14159265 / 4.0));
        for (int b = 4; b <= 11; b++) {
            int level = 1 + strength / 2;
            if (b == 4 || b == 11) level = 1 + strength / 3;
            int d = std::abs(b - arc);
            if (d == 0) level = 2 + strength;
            else if (d == 1) level = 1 + strength;
            if (periodic_noise(a, b, 16, 2, seed) > 0.8) level++;
            int x = horizontal ? a : b, y = horizontal ? b : a;
            art.set(x, y, r[(size_t)std::max(1, std::min(5, level))], true);
        }
    }
    put_cell(sheets, n, art, "pulse barrier");
}

void gates(SheetPair& sheets, const Palette& palette) {
    // On/off gates, open in phases 4..7: red laser curtains.
    beam(sheets, palette, 115, true, "red", 6, 9, 5, 1001, "gate");
    beam(sheets, palette, 130, false, "red", 6, 9, 5, 1002, "gate");
    // Pulsing barriers, solid in every shown frame: 76 brightest .. 79
    // faintest, 76 group across, 150 group upright.
    for (int f = 0; f < 4; f++) {
        barrier(sheets, palette, 76 + f, true, 3 - f, 1010 + f);
        barrier(sheets, palette, 150 + f, false, 3 - f, 1020 + f);
    }
}

// Patrol barrels grow from the tank pivot at (8, 8); the hull covers their
// foot. Angles in the mathematical sense, 0 right, 90 up.
void patrol_barrels(SheetPair& sheets, const Palette& palette) {
    static const double angles[7] = {160, 135, 116, 90, 64, 45, 20};  // cells 265..271
    const std::vector<Rgb>& steel = palette.ramp("steel", "barrels: ");
    const std::vector<Rgb>& red = palette.ramp("red", "barrels: ");
    const double length = 8.4;
    for (int k = 0; k < 7; k++) {
        double a = angles[k] * 3.14159265358979 / 180.0;
        double ux = det_cos(a), uy = -det_sin(a);
        CellArt art;
        for (int y = 0; y < CELL; y++) {
            for (int x = 0; x < CELL; x++) {
                double px = x + 0.5 - 8.5, py = y + 0.5 - 8.5;
                double along = px * ux + py * uy;
                double across = -px * uy + py * ux;  // positive on the barrel's right
                if (along < -0.5 || along > length || std::fabs(across) > 1.1) continue;
                // the side facing up-left catches the light
                double facing = across * (-uy * -0.53 + ux * -0.85);
                int level = facing > 0.3 ? 4 : facing < -0.3 ? 2 : 3;
                Rgb c = steel[(size_t)level];
                if (along > length - 1.6) c = red[(size_t)(level >= 3 ? 3 : 2)];  // hot muzzle
                art.set(x, y, c, true);
            }
        }
        put_cell(sheets, 265 + k, art, "patrol barrel");
    }
}

}  // namespace

void generate_shapes(SheetPair& sheets, const Palette& palette) {
    ball(sheets, palette);
    gates(sheets, palette);
    patrol_barrels(sheets, palette);
}
