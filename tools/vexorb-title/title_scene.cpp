// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>

#include "effects.h"
#include "noise.h"
#include "scenes.h"

namespace {

// Deep violet sky, darkening towards the cave floor; noise bends the ramp
// into faint nebula bands.
void draw_sky(Canvas& c) {
    const std::vector<Rgb> sky = {rgb(10, 9, 28),  rgb(15, 11, 38), rgb(21, 13, 48), rgb(29, 15, 60),
                                  rgb(40, 18, 72), rgb(54, 22, 86), rgb(72, 28, 98)};
    for (int y = 0; y < MENU_BAND_TOP; y++)
        for (int x = 0; x < PICTURE_W; x++) {
            // x is divided by more than y, which stretches the noise sideways into bands.
            const double n = fractal_noise(x / 70.0, y / 28.0, 7u, 4);
            // The power keeps the upper sky dark for longer: row 70 gives about 0.41 before noise.
            // Values outside 0..1 are clamped by ramp_dither.
            const double t = std::pow(y / 140.0, 1.3) + 0.2 * n;
            c.put(x, y, ramp_dither(sky, t, x, y));
        }
}

// Far mountains on the horizon: flat, dim and bluish, so they sit back.
void draw_far_ridge(Canvas& c) {
    const std::vector<Rgb> ridge = {rgb(22, 16, 42), rgb(30, 22, 56)};
    for (int x = 0; x < PICTURE_W; x++) {
        const double n = fractal_noise(x / 34.0, 1.5, 41u, 4);
        // With noise between -1 and 1 the crest stays between rows 101 and 133, well above the
        // menu band.
        const int top = (int)std::lround(120.0 + 13.0 * n - 6.0 * std::fabs(std::sin(x / 19.0)));
        // The crest row gets its own lighter colour; below it the ramp darkens and reaches its
        // first entry 24 rows down.
        for (int y = top; y < MENU_BAND_TOP; y++)
            c.put(x, y, y == top ? rgb(52, 40, 90) : ramp_dither(ridge, 1.0 - (y - top) / 24.0, x, y));
    }
}

void draw_stars(Canvas& c) {
    // Each star takes its column, row and grey from this one sequence, so an added, removed or
    // reordered call changes all the stars after it.
    Rng rng(0x5EED5742ull);
    const int greys[5] = {70, 100, 140, 185, 230};
    for (int i = 0; i < 170; i++) {
        const int x = rng.below(PICTURE_W);
        // The exponent crowds stars towards the top: a draw of 0.5 gives row 56 instead of 75.
        const int y = (int)(std::pow(rng.unit(), 1.4) * 150.0);
        const int g = greys[rng.below(5)];
        c.put(x, y, rgb(g, g, std::min(255, g + 12)));
    }
    const int bright[6][2] = {{36, 14}, {122, 9}, {301, 22}, {178, 102}, {64, 96}, {238, 4}};
    for (const auto& b : bright) sparkle(c, b[0], b[1], 2, rgb(220, 226, 255));
}

// A warm, banded planet lit from the top left, half hidden by the cave wall.
void draw_planet(Canvas& c, int cx, int cy, int r) {
    const std::vector<Rgb> ramp = {rgb(26, 14, 34),  rgb(58, 24, 44),   rgb(104, 44, 48),
                                   rgb(160, 80, 56), rgb(206, 132, 84), rgb(240, 196, 140)};
    const double lx = -0.62, ly = -0.5, lz = 0.6;
    const double ln = std::sqrt(lx * lx + ly * ly + lz * lz);
    for (int y = cy - r; y <= cy + r; y++)
        for (int x = cx - r; x <= cx + r; x++) {
            // Pixel centres are mapped to a unit disc, so the tests below do not depend on r.
            const double nx = (x + 0.5 - cx) / r, ny = (y + 0.5 - cy) / r;
            const double d2 = nx * nx + ny * ny;
            if (d2 > 1.0) {
                // Thin haze just outside the lit limb.
                if (d2 < 1.12 && nx + ny < -0.2) c.blend(x, y, rgb(200, 120, 120), 0.25);
                continue;
            }
            // This is the sphere's depth towards the viewer, which completes the surface normal.
            // It needs d2 <= 1, ensured by the continue above.
            const double nz = std::sqrt(1.0 - d2);
            // The side facing away is clamped to 0, because pow with a fractional exponent gives
            // NaN for a negative base.
            const double light = std::max(0.0, (nx * lx + ny * ly + nz * lz) / ln);
            const double bands = std::sin((ny * 7.0 + 0.9 * fractal_noise(nx * 3.0, ny * 9.0, 31u, 3)) * 3.14159);
            // The weights add up to 1.0 at full light on a bright band; unlit parts stay within
            // about -0.02 to 0.14.
            const double t = 0.06 + 0.86 * std::pow(light, 0.8) + 0.08 * bands;
            c.put(x, y, ramp_dither(ramp, t, x, y));
        }
}

// Height of the rock at column x: a cave mouth with steep walls at both
// screen edges and a rough floor with a few spires.
int rock_top(int x) {
    // Rows count downwards, so the smallest of floor, walls and crags is the highest rock and
    // wins.
    double h = 141.0 + 9.0 * fractal_noise(x / 26.0, 0.5, 55u, 5);
    // The wall drops away as a parabola: about row 64 at the screen edge, row 124 at column 30,
    // and below the floor from roughly column 34 on.
    const double left = 64.0 + 4.0 * x * x / 60.0 + 8.0 * fractal_noise(x / 6.0, 3.5, 77u, 2);
    const double rx = PICTURE_W - 1 - x;
    const double right = 84.0 + 4.0 * rx * rx / 44.0 + 8.0 * fractal_noise(x / 6.0, 8.5, 78u, 2);
    // Crags: x, top, half width.
    const int crags[6][3] = {{52, 124, 8}, {92, 110, 7}, {112, 130, 6}, {150, 128, 5}, {224, 114, 7}, {262, 126, 9}};
    for (const auto& s : crags) {
        // A crag runs straight from its tip to row 146 at its half width. For the one at column
        // 92, column 95 gives 110 + 36 * 3/7, about row 125.
        const double d = std::fabs(x - s[0]) / s[2];
        if (d < 1.0) h = std::min(h, s[1] + (146.0 - s[1]) * d);
    }
    return (int)std::lround(std::min(h, std::min(left, right)));
}

void draw_rock(Canvas& c) {
    const std::vector<Rgb> rock = {rgb(12, 12, 22), rgb(24, 26, 42), rgb(40, 44, 66),
                                   rgb(62, 68, 96), rgb(92, 100, 132)};
    const Rgb rim = rgb(150, 160, 196);
    for (int x = 0; x < PICTURE_W; x++) {
        const int top = rock_top(x);
        // At the screen edges this asks for columns -1 and PICTURE_W, which rock_top computes like
        // any other.
        const int slope = rock_top(x + 1) - rock_top(x - 1);  // > 0 faces up-right
        for (int y = std::max(0, top); y < MENU_BAND_TOP; y++) {
            const int depth = y - top;
            // A negative slope means the rock rises to the right and so faces up-left, the side
            // the planet is lit from too; only there does the surface get a bright rim.
            if (depth == 0 && slope < 0) {
                c.put(x, y, rim);
                continue;
            }
            // Rock darkens with depth, and faces turned to the right lose up to 0.48 more; the cap
            // on slope keeps steep walls from going fully black at once.
            double t = 0.78 - depth / 34.0 - (slope > 0 ? 0.12 * std::min(slope, 4) : 0.0);
            t += 0.16 * fractal_noise(x / 7.0, y / 5.0, 99u, 3);
            // The factor is 1 down to row 141, 0.5 at row 150 and 0 at row 159, the last one
            // drawn.
            t *= std::min(1.0, (MENU_BAND_TOP - 1 - y) / 18.0);  // melts into the menu band
            c.put(x, y, ramp_dither(rock, t, x, y));
        }
    }
}

void draw_ball(Canvas& c, int cx, int cy) {
    for (int y = -8; y <= 8; y++)
        for (int x = -8; x <= 8; x++) {
            const double d = std::sqrt((double)(x * x + y * y));
            if (d <= 4.6) {
                // The bright spot sits up and left of the centre. After the factor 1.25 below,
                // pixels within 1.3 of it reach the last ramp entry.
                const double lit = std::max(0.0, 1.0 - std::sqrt((x + 1.8) * (x + 1.8) + (y + 1.8) * (y + 1.8)) / 6.5);
                const std::vector<Rgb> ramp = {rgb(40, 70, 190), rgb(80, 130, 240), rgb(160, 200, 255),
                                               rgb(240, 248, 255)};
                c.put(cx + x, cy + y, ramp_dither(ramp, lit * 1.25, cx + x, cy + y));
            } else if (d < 8.5) {
                // The halo fades from about 0.39 at distance 5 to nothing at 8.5.
                c.blend(cx + x, cy + y, rgb(90, 170, 255), 0.45 * (8.5 - d) / 4.0);
            }
        }
}

// The attractor beam: a dotted cyan line from the ship down to the ball.
void draw_beam(Canvas& c, int x0, int y0, int x1, int y1) {
    // Stepping along the longer axis leaves no gaps. The end points must differ, since steps is a
    // divisor.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; i++) {
        const int x = x0 + (x1 - x0) * i / steps, y = y0 + (y1 - y0) * i / steps;
        // The pattern repeats every three steps: strong, weak, gap.
        if (i % 3 != 2) c.blend(x, y, rgb(120, 240, 255), i % 3 == 0 ? 0.9 : 0.5);
    }
}

void draw_logo(Canvas& c, const GlyphSet& glyphs) {
    LogoStyle chrome;
    chrome.upper = {rgb(250, 252, 255), rgb(200, 232, 255), rgb(128, 190, 248), rgb(64, 124, 220)};
    chrome.lower = {rgb(36, 28, 96), rgb(84, 56, 156), rgb(150, 110, 214), rgb(214, 180, 250)};
    chrome.horizon = 0.52;
    chrome.highlight = rgb(255, 255, 255);
    chrome.edge_shadow = rgb(30, 26, 74);
    chrome.outline = rgb(12, 10, 30);
    chrome.drop_shadow = rgb(8, 8, 16);
    chrome.glow = rgb(90, 120, 255);
    chrome.glow_alpha = 0.4;
    chrome.glow_radius = 5;

    // Slanting comes before measuring, so name.width includes the lean and the 2 placed after it
    // clears the last letter.
    const Mask name = slanted(glyphs.render_text("VEXORB", 4, 4), 0.25);
    const int name_x = 10, name_y = 30;
    paint_logo(c, placed(name, PICTURE_W, PICTURE_H, name_x, name_y), chrome);

    // The copy keeps chrome's drop shadow, shadow offset and glow radius, so changing those above
    // alters the 2 as well.
    LogoStyle fire = chrome;
    fire.upper = {rgb(255, 252, 220), rgb(255, 232, 130), rgb(255, 180, 60), rgb(240, 120, 30)};
    fire.lower = {rgb(150, 30, 24), rgb(200, 60, 30), rgb(240, 110, 40), rgb(255, 190, 90)};
    fire.horizon = 0.5;
    fire.highlight = rgb(255, 255, 235);
    fire.edge_shadow = rgb(90, 20, 20);
    fire.outline = rgb(30, 8, 10);
    fire.glow = rgb(255, 110, 40);
    fire.glow_alpha = 0.45;
    const Mask two = slanted(glyphs.render_text("2", 6, 0), 0.25);
    paint_logo(c, placed(two, PICTURE_W, PICTURE_H, name_x + name.width + 8, name_y - 14), fire);

    sparkle(c, name_x + 13, name_y + 1, 4, rgb(255, 255, 255));
    sparkle(c, name_x + 150, name_y + 39, 3, rgb(255, 255, 255));
    sparkle(c, name_x + name.width + 22, name_y - 13, 4, rgb(255, 255, 230));
}

}  // namespace

// Layers go from far to near, each covering what lies behind: the planet hides stars, and the
// ridge and rock hide the planet's lower part. Both sprites must exist, since at() throws
// otherwise.
Canvas draw_title(const GlyphSet& glyphs, const SpriteSet& sprites) {
    Canvas c(PICTURE_W, PICTURE_H);
    draw_sky(c);
    draw_stars(c);
    draw_planet(c, 258, 106, 30);
    draw_far_ridge(c);
    draw_rock(c);

    const Sprite& ship = sprites.sprites.at("ship");
    const Sprite& flame = sprites.sprites.at("flame");
    const int ship_x = 164, ship_y = 84;
    // The beam goes first so that its ends are covered: its last point is 4 pixels above the
    // ball's centre, inside the solid part of radius 4.6. The sideways step of 4 also keeps its
    // end points apart.
    draw_beam(c, ship_x + ship.width / 2, ship_y + ship.height, ship_x + ship.width / 2 + 4, ship_y + 40);
    flame.draw(c, ship_x + (ship.width - flame.width) / 2, ship_y + ship.height);
    ship.draw(c, ship_x, ship_y);
    draw_ball(c, ship_x + ship.width / 2 + 4, ship_y + 44);

    // The lettering comes last because its glow and shadow blend with the finished scene.
    draw_logo(c, glyphs);
    return c;
}
