// SPDX-License-Identifier: GPL-3.0-or-later
// How well the things a player must spot (weapons and switches) stand out
// from what they are seen against: the three far backgrounds and the plain
// block of every rock set. Header-only so that the data checks measure the
// sheets with exactly the rule the contact tool prints.
//
// Rule: a picture's contrast against a backdrop is the gap in luminance
// between the picture's brightest spot (the mean of its 4 brightest pixels,
// a 2x2 spot at 1x, the least a player's eye picks out) and the backdrop
// cell's mean luminance. A picture's figure is its worst backdrop.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <iterator>
#include <vector>

#include "world/tile_roles.h"

namespace readability {

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};

// Colour of sheet pixel (x, y); (0, 0, 0) is transparent.
using SheetReader = std::function<Rgb(int x, int y)>;

struct Subject {
    std::string name;
    std::vector<int> cells;  // the figure of a subject is its worst cell
};

struct Backdrop {
    std::string name;
    int cell = 0;
};

inline double luminance(Rgb c) { return 0.2126 * c.r + 0.7152 * c.g + 0.0722 * c.b; }

inline double cell_mean(const SheetReader& sheet, int n) {
    double sum = 0;
    int count = 0;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            Rgb c = sheet((n % 20) * 16 + x, (n / 20) * 16 + y);
            if (c.r == 0 && c.g == 0 && c.b == 0) continue;
            sum += luminance(c);
            count++;
        }
    return count == 0 ? 0 : sum / count;
}

inline double brightest_spot(const SheetReader& sheet, int n) {
    std::vector<double> lum;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            Rgb c = sheet((n % 20) * 16 + x, (n / 20) * 16 + y);
            if (c.r != 0 || c.g != 0 || c.b != 0) lum.push_back(luminance(c));
        }
    if (lum.empty()) return 0;
    std::sort(lum.rbegin(), lum.rend());
    size_t k = std::min<size_t>(4, lum.size());
    double sum = 0;
    for (size_t i = 0; i < k; i++) sum += lum[i];
    return sum / (double)k;
}

inline double contrast(const SheetReader& sheet, int picture, int backdrop) {
    return std::abs(brightest_spot(sheet, picture) - cell_mean(sheet, backdrop));
}

inline std::vector<int> four(int first) { return {first, first + 1, first + 2, first + 3}; }

inline std::vector<int> switches(int offset) {
    std::vector<int> cells;
    for (int base : SWITCH_TILES)
        for (int k = 0; k < 4; k++) cells.push_back(base + offset + k);
    return cells;
}

// The weapons and switches, grouped as a player tells them apart.
inline std::vector<Subject> subjects() {
    return {
        {"cannon A", four(CANNON_TILES[0])},
        {"cannon B", four(CANNON_TILES[1])},
        {"cannon C", four(CANNON_TILES[2])},
        {"fast cannon", four(FAST_CANNON_TILE)},
        {"turret", {std::begin(TURRET_TILES), std::end(TURRET_TILES)}},
        {"smart turret", {std::begin(SMART_TURRET_TILES), std::end(SMART_TURRET_TILES)}},
        {"switch", switches(0)},
        {"lit switch", switches(SWITCH_LIT_OFFSET)},
    };
}

// The far backgrounds; the rock sets are added from the terrain vocabulary.
inline std::vector<Backdrop> background_backdrops() {
    return {{"back 0", BACKGROUND_FILL_TILES[0]}, {"back 1", BACKGROUND_FILL_TILES[1]}, {"back 2", BACKGROUND_FILL_TILES[2]}};
}

struct Table {
    std::vector<Subject> rows;
    std::vector<Backdrop> columns;
    std::vector<std::vector<double>> value;  // [row][column], worst cell
    double worst = 0;                        // the readability figure
    std::string worst_row, worst_column;
};

inline Table measure(const SheetReader& sheet, const std::vector<Backdrop>& backdrops) {
    Table t;
    t.rows = subjects();
    t.columns = backdrops;
    t.worst = 1e9;
    for (const Subject& s : t.rows) {
        std::vector<double> row;
        for (const Backdrop& b : backdrops) {
            double least = 1e9;
            for (int n : s.cells) least = std::min(least, contrast(sheet, n, b.cell));
            row.push_back(least);
            if (least < t.worst) {
                t.worst = least;
                t.worst_row = s.name;
                t.worst_column = b.name;
            }
        }
        t.value.push_back(row);
    }
    return t;
}

}  // namespace readability
