// SPDX-License-Identifier: GPL-3.0-or-later
// vexorb-icon OUT_DIR SIZE...
// Draws the desktop icon at every size asked for, each drawn afresh at its
// own size (never an enlargement of another): the blue ship with its flame
// lifting the blue ball out of a sandstone valley under the night sky, as
// the title shows them. Writes OUT_DIR/NxN/vexorb.png for every size.
#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "gfx/png_write.h"
#include "util/command_line.h"
#include "util/decimal_word.h"

namespace {

// The picture is laid out on a 64 x 64 grid; every pixel of an N-pixel
// icon averages SAMPLES x SAMPLES points of it.
constexpr double GRID = 64.0;
constexpr int SAMPLES = 4;

struct Colour {
    double r, g, b;
};

Colour mix(Colour a, Colour b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct Point {
    double x, y;
};

bool inside(const std::vector<Point>& polygon, double x, double y) {
    bool in = false;
    for (size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

// The valley floor: high at both sides, deepest under the ship.
double ground(double x) {
    double u = (x - 32) / 32;
    return 53 - 19 * u * u;
}

const std::vector<Point> SHIP = {{32, 3},  {36.5, 14}, {45, 25}, {37.5, 22}, {35, 25},
                                 {29, 25}, {26.5, 22}, {19, 25}, {27.5, 14}};
const std::vector<Point> FLAME = {{29.2, 25}, {34.8, 25}, {32, 33}};
const std::vector<Point> BEAM = {{30, 31}, {34, 31}, {38.5, 41}, {25.5, 41}};
const Point BALL = {32, 44};
constexpr double BALL_RADIUS = 6.2;
const Point STARS[] = {{8, 8}, {17, 19}, {52, 6}, {58, 19}, {47, 30}, {6, 27}};

// The colour of the picture at one point of the grid.
Colour colour_at(double x, double y) {
    // Night: deep blue at the top, lighter towards the horizon.
    Colour c = mix({8, 10, 30}, {26, 32, 72}, y / GRID);
    for (const Point& s : STARS)
        if ((x - s.x) * (x - s.x) + (y - s.y) * (y - s.y) < 0.55) c = {230, 236, 255};

    double floor = ground(x);
    if (y >= floor) {
        // Sandstone, its rim lit from above and darker deep down.
        double depth = y - floor;
        c = depth < 1.6 ? Colour{236, 176, 104}
                        : mix({168, 100, 52}, {84, 44, 28}, std::fmin(1.0, depth / 16));
        // Strata across the rock.
        if (depth > 3 && std::fmod(y + 0.35 * x, 7.0) < 0.9) c = mix(c, {60, 30, 20}, 0.5);
    }

    if (inside(BEAM, x, y)) c = mix(c, {150, 220, 255}, 0.55 - 0.025 * (y - 31));

    double bx = x - BALL.x, by = y - BALL.y, d2 = bx * bx + by * by;
    if (d2 < BALL_RADIUS * BALL_RADIUS) {
        double d = std::sqrt(d2) / BALL_RADIUS;
        // A sphere lit from the top left.
        double lx = (bx + 2.2) / BALL_RADIUS, ly = (by + 2.4) / BALL_RADIUS;
        double light = std::fmax(0.0, 1 - std::sqrt(lx * lx + ly * ly));
        c = mix(mix({40, 84, 200}, {16, 30, 96}, d * d), {200, 226, 255}, light * light);
    }

    if (inside(FLAME, x, y)) {
        double t = (y - 25) / 8;  // 0 at the ship, 1 at the tip
        double core = std::fabs(x - 32) / (2.8 * (1 - t) + 0.01);
        c = mix({255, 250, 190}, {255, 120, 30}, std::fmin(1.0, 0.6 * t + 0.6 * core));
    }
    if (inside(SHIP, x, y)) {
        // The hull is lit on its left; the right half and the wing tips fall
        // into shade; a pale cockpit sits behind the nose.
        c = x < 32 ? Colour{96, 190, 238} : Colour{44, 112, 176};
        if (y > 20 && (x < 27 || x > 37)) c = mix(c, {20, 50, 100}, 0.45);
        double cx = (x - 32) / 2.1, cy = (y - 13) / 3.4;
        if (cx * cx + cy * cy < 1) c = mix({236, 250, 255}, {120, 190, 230}, std::fmax(0.0, cy));
    }
    return c;
}

RgbImage draw(int size) {
    RgbImage out(size, size);
    double step = GRID / size;
    for (int py = 0; py < size; py++)
        for (int px = 0; px < size; px++) {
            Colour sum = {0, 0, 0};
            for (int sy = 0; sy < SAMPLES; sy++)
                for (int sx = 0; sx < SAMPLES; sx++) {
                    Colour c =
                        colour_at((px + (sx + 0.5) / SAMPLES) * step, (py + (sy + 0.5) / SAMPLES) * step);
                    sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                }
            double n = SAMPLES * SAMPLES;
            out.set(px, py, (uint8_t)std::lround(sum.r / n), (uint8_t)std::lround(sum.g / n),
                    (uint8_t)std::lround(sum.b / n));
        }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    CommandLine line{"vexorb-icon",
                     "usage: vexorb-icon OUT_DIR SIZE...\n",
                     "Draws the desktop icon at every SIZE (in pixels, 16 to 1024) as\n"
                     "OUT_DIR/NxN/vexorb.png, each drawn at its own size.\n",
                     {},
                     ""};
    std::vector<std::string> args;
    if (int read = command_line_read(line, argc, argv, args); read != COMMAND_GO_ON) return read;
    if (int bad = command_line_expect(line, args, 2, 64, "OUT_DIR or a SIZE"); bad != COMMAND_GO_ON)
        return bad;
    std::vector<int> sizes;
    for (size_t i = 1; i < args.size(); i++) {
        int size;
        if (!decimal_word(args[i], 16, 1024, size, DecimalSign::NONE))
            return command_line_error(line,
                                      "SIZE '" + args[i] + "' is not a number of pixels from 16 to 1024");
        sizes.push_back(size);
    }
    const std::string& out_dir = args[0];
    mkdir(out_dir.c_str(), 0755);
    for (int size : sizes) {
        std::string folder = out_dir + "/" + std::to_string(size) + "x" + std::to_string(size);
        mkdir(folder.c_str(), 0755);
        if (!png_write(folder + "/vexorb.png", draw(size))) {
            std::fprintf(stderr, "vexorb-icon: cannot write %s/vexorb.png\n", folder.c_str());
            return 1;
        }
    }
    return 0;
}
