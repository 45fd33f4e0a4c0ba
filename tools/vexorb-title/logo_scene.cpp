// SPDX-License-Identifier: GPL-3.0-or-later
#include <algorithm>
#include <cmath>

#include "effects.h"
#include "scenes.h"

namespace {

const int CENTRE_X = PICTURE_W / 2;
const int EMBLEM_Y = 70;  // centre of the diamond

// A faint blue pool of light behind the emblem, so the gold stands out. Its
// rim is dithered out to black, which the picture leaves unpainted.
void draw_backlight(Canvas& c) {
    const std::vector<Rgb> pool = {rgb(0, 0, 0), rgb(10, 10, 26), rgb(15, 14, 38), rgb(20, 19, 50),
                                   rgb(26, 24, 62)};
    for (int y = 20; y < 160; y++)
        for (int x = 40; x < 280; x++) {
            const double dx = (x - CENTRE_X) / 120.0, dy = (y - 92) / 70.0;
            const double a = std::min(1.0, 1.6 * (1.0 - std::sqrt(dx * dx + dy * dy)));
            if (a <= 0.0) continue;
            const Rgb shade = ramp_dither(pool, a, x, y);
            if (shade.b > 0) c.put(x, y, shade);
        }
}

// A bevelled gold diamond with the studio's Z cut into it.
void draw_emblem(Canvas& c, const GlyphSet& glyphs) {
    const int r = 30;
    Mask diamond(PICTURE_W, PICTURE_H);
    for (int y = -r; y <= r; y++)
        for (int x = -r; x <= r; x++)
            if (std::abs(x) + std::abs(y) <= r) diamond.set(CENTRE_X + x, EMBLEM_Y + y);
    const Mask z = glyphs.render_text("Z", 3, 0);
    const Mask cut = placed(z, PICTURE_W, PICTURE_H, CENTRE_X - z.width / 2, EMBLEM_Y - z.height / 2);

    LogoStyle gold;
    gold.upper = {rgb(255, 250, 220), rgb(250, 222, 130), rgb(226, 170, 60)};
    gold.lower = {rgb(110, 56, 22), rgb(170, 104, 40), rgb(226, 170, 84), rgb(255, 226, 150)};
    gold.horizon = 0.5;
    gold.highlight = rgb(255, 255, 236);
    gold.edge_shadow = rgb(84, 42, 18);
    gold.outline = rgb(24, 14, 12);
    gold.drop_shadow = rgb(10, 8, 14);
    gold.glow = rgb(120, 90, 255);
    gold.glow_alpha = 0.35;
    gold.glow_radius = 6;
    paint_logo(c, diamond.minus(cut.grown(1)), gold);

    // The Z sits sunk in the diamond: dark, lit on its lower right edges.
    for (int y = 0; y < PICTURE_H; y++)
        for (int x = 0; x < PICTURE_W; x++) {
            if (!cut.get(x, y)) continue;
            const bool lower_right = !cut.get(x + 1, y) || !cut.get(x, y + 1);
            c.put(x, y, lower_right ? rgb(150, 120, 255) : rgb(40, 30, 96));
        }
    const Mask cut_edge = cut.grown(1).minus(cut);
    for (int y = 0; y < PICTURE_H; y++)
        for (int x = 0; x < PICTURE_W; x++)
            if (cut_edge.get(x, y)) c.put(x, y, rgb(24, 14, 12));
}

void draw_name(Canvas& c, const GlyphSet& glyphs) {
    LogoStyle gold;
    gold.upper = {rgb(255, 252, 226), rgb(252, 226, 140), rgb(232, 176, 64)};
    gold.lower = {rgb(120, 60, 24), rgb(180, 110, 44), rgb(232, 176, 88), rgb(255, 232, 160)};
    gold.horizon = 0.5;
    gold.highlight = rgb(255, 255, 240);
    gold.edge_shadow = rgb(90, 46, 20);
    gold.outline = rgb(24, 14, 12);
    gold.drop_shadow = rgb(10, 8, 14);
    gold.glow = rgb(120, 90, 255);
    gold.glow_alpha = 0.3;
    gold.glow_radius = 4;
    const Mask name = glyphs.render_text("ZANDORF", 3, 5);
    const int x = CENTRE_X - name.width / 2, y = 114;
    paint_logo(c, placed(name, PICTURE_W, PICTURE_H, x, y), gold);

    // A thin rule under the name, brightest in the middle, with a glint.
    const int rule_y = y + name.height + 8;
    for (int px = x - 10; px < x + name.width + 10; px++) {
        const double d = std::fabs(px - CENTRE_X) / (name.width / 2.0 + 10.0);
        c.blend(px, rule_y, rgb(255, 214, 120), std::max(0.0, 1.0 - d * d));
    }
    sparkle(c, CENTRE_X + 40, rule_y, 5, rgb(255, 255, 230));
    sparkle(c, x + 4, y + 1, 3, rgb(255, 255, 240));
}

}  // namespace

Canvas draw_presenter_logo(const GlyphSet& glyphs) {
    Canvas c(PICTURE_W, PICTURE_H);
    draw_backlight(c);
    draw_emblem(c, glyphs);
    draw_name(c, glyphs);
    return c;
}
