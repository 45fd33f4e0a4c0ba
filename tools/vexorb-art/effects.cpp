// SPDX-License-Identifier: GPL-3.0-or-later
// Explosions, bullet bursts and smoke. None of them is ever solid: their
// mask cells stay black so that play never depends on them.
#include <cmath>
#include <string>

#include "generators.h"
#include "noise.h"

namespace {

struct Blast {
    double cx = 8.5, cy = 8.5;  // centre in cell pixels
    double radius = 5;           // mean radius of the fireball
    double rag = 0.5;            // how ragged its rim is (share of the radius)
    double heat = 1.0;           // heat at the centre
    double holes = 0.0;          // share of the ball torn open
    double smoke = 0.0;          // below this heat a pixel turns to smoke
    int embers = 0;              // loose sparks around it
    double ember_radius = 7;
    unsigned seed = 1;
};

const char* FIRE = "fire";

CellArt blast_cell(const Blast& b, const Palette& palette) {
    CellArt art;
    const std::vector<Rgb>& fire = palette.ramp(FIRE, "effects: ");
    const std::vector<Rgb>& smoke = palette.ramp("smoke", "effects: ");
    for (int y = 0; y < CELL; y++) {
        for (int x = 0; x < CELL; x++) {
            double dx = x + 0.5 - b.cx, dy = y + 0.5 - b.cy;
            double d = std::sqrt(dx * dx + dy * dy);
            double n = periodic_noise(x, y, 16, 4, b.seed);
            double fine = periodic_noise(x, y, 16, 2, b.seed + 1);
            double edge = b.radius * (1.0 - b.rag / 2 + b.rag * n);
            if (d > edge) continue;
            if (b.holes > 0 && fine < b.holes && d > b.radius * 0.25) continue;
            double h = b.heat * (1.0 - d / (edge + 0.5)) + 0.3 * (fine - 0.5);
            if (h < b.smoke) {
                int level = (int)std::lround(1 + 3 * (1 - d / (edge + 0.5)) + (n - 0.5) * 2);
                if (dx * -0.53 + dy * -0.85 > 1.0) level++;
                art.set(x, y, smoke[(size_t)std::max(0, std::min(4, level))], false);
                continue;
            }
            int level = (int)(h * 7.0);
            art.set(x, y, fire[(size_t)std::max(0, std::min(6, level))], false);
        }
    }
    for (int i = 0; i < b.embers; i++) {
        double a = 6.283185307 * (i + 0.5 * hash_unit(i, 1, b.seed + 5)) / b.embers;
        double r = b.ember_radius * (0.8 + 0.25 * hash_unit(i, 2, b.seed + 5));
        int x = (int)std::floor(b.cx + r * det_cos(a));
        int y = (int)std::floor(b.cy + r * det_sin(a));
        if (x < 0 || y < 0 || x >= CELL || y >= CELL || art.opaque[y][x]) continue;
        art.set(x, y, fire[(size_t)(4 + hash3(i, 3, b.seed) % 3)], false);
    }
    return art;
}

// A filled flash for bullet bursts: a disc, hottest at the middle, that
// grows for a step or two and then dims and tears apart as it dies.
// `ramp` names the colour family.
struct Flash {
    double radius = 3;      // disc radius
    int level = 5;          // shade at the middle
    int fall = 3;           // shades lost from the middle to the rim
    double holes = 0;       // share of the rim torn away
    unsigned seed = 1;
};

CellArt flash_cell(const Flash& f, const std::string& ramp, const Palette& palette) {
    CellArt art;
    const std::vector<Rgb>& r = palette.ramp(ramp, "effects: ");
    for (int y = 0; y < CELL; y++) {
        for (int x = 0; x < CELL; x++) {
            double dx = x - 8.0, dy = y - 8.0;
            double d = std::sqrt(dx * dx + dy * dy);
            double n = periodic_noise(x, y, 16, 2, f.seed);
            double edge = f.radius * (0.9 + 0.2 * periodic_noise(x, y, 16, 4, f.seed + 1));
            if (d > edge) continue;
            if (f.holes > 0 && n < f.holes && d > f.radius * 0.35) continue;
            int level = f.level - (int)std::lround(f.fall * d / (edge + 0.01));
            art.set(x, y, r[(size_t)std::max(0, std::min((int)r.size() - 1, level))], false);
        }
    }
    return art;
}

// The first frame of an explosion: a white flash with short rays.
CellArt flash_star(const Palette& palette) {
    CellArt art;
    const std::vector<Rgb>& white = palette.ramp("white", "effects: ");
    const std::vector<Rgb>& fire = palette.ramp(FIRE, "effects: ");
    for (int y = 0; y < CELL; y++) {
        for (int x = 0; x < CELL; x++) {
            double dx = x + 0.5 - 8.5, dy = y + 0.5 - 8.5;
            double d = std::sqrt(dx * dx + dy * dy);
            bool ray = (std::fabs(dx) < 1.0 || std::fabs(dy) < 1.0) && d < 7.6;
            bool slant = std::fabs(std::fabs(dx) - std::fabs(dy)) < 1.0 && d < 6.2;
            if (d < 3.2) art.set(x, y, white[5], false);
            else if (d < 4.6) art.set(x, y, fire[6], false);
            else if (d < 5.4) art.set(x, y, fire[5], false);
            else if (ray) art.set(x, y, d < 6.5 ? fire[6] : fire[4], false);
            else if (slant) art.set(x, y, fire[4], false);
        }
    }
    return art;
}

void explosions(SheetPair& sheets, const Palette& palette) {
    // The ship explosion, also the burst of a shot-down enemy bullet: six
    // frames of eight steps, centred on the cell's middle.
    static const int cells[6] = {240, 241, 260, 261, 280, 281};
    // a white flash, a fireball, then fire breaking up into smoke
    put_cell(sheets, cells[0], flash_star(palette), "ship explosion");
    Blast frames[6];
    frames[1].radius = 6.2; frames[1].heat = 1.6; frames[1].rag = 0.3; frames[1].embers = 6; frames[1].ember_radius = 7.2;
    frames[2].radius = 7.0; frames[2].heat = 1.2; frames[2].rag = 0.45; frames[2].holes = 0.08; frames[2].smoke = 0.12; frames[2].embers = 7; frames[2].ember_radius = 7.5;
    frames[3].radius = 7.3; frames[3].heat = 0.85; frames[3].rag = 0.5; frames[3].holes = 0.18; frames[3].smoke = 0.32; frames[3].embers = 6; frames[3].ember_radius = 7.5;
    frames[4].radius = 7.4; frames[4].heat = 0.55; frames[4].rag = 0.55; frames[4].holes = 0.32; frames[4].smoke = 0.5; frames[4].embers = 3; frames[4].ember_radius = 7.5;
    frames[5].radius = 7.2; frames[5].heat = 0.32; frames[5].rag = 0.65; frames[5].holes = 0.52; frames[5].smoke = 0.6; frames[5].embers = 0;
    for (int f = 1; f < 6; f++) {
        frames[f].seed = 300 + 17 * f;
        put_cell(sheets, cells[f], blast_cell(frames[f], palette), "ship explosion");
    }

    // The tank wreck's fire: anchored on the pivot in the middle of the
    // hull's top edge; the hull covers the lower half, so it rises upward.
    Blast w[6];
    const double rise[6] = {7.5, 6.5, 5.5, 4.8, 4.3, 3.8};
    const double rad[6] = {4.4, 5.8, 6.6, 6.8, 6.4, 5.6};
    const double heat[6] = {1.35, 1.25, 1.05, 0.82, 0.58, 0.4};
    for (int f = 0; f < 6; f++) {
        w[f].cy = rise[f];
        w[f].radius = rad[f];
        w[f].heat = heat[f];
        w[f].rag = 0.4 + 0.06 * f;
        w[f].holes = f < 2 ? 0 : 0.1 * (f - 1);
        w[f].smoke = f < 2 ? 0 : 0.1 + 0.08 * f;
        w[f].embers = f < 5 ? 5 : 2;
        w[f].ember_radius = rad[f] + 1;
        w[f].seed = 400 + 13 * f;
        put_cell(sheets, 248 + f, blast_cell(w[f], palette), "tank wreck fire");
    }
}

void bursts(SheetPair& sheets, const Palette& palette) {
    // Enemy bullet bursting (243..247); 243..246 double as the burst of ship
    // type 1's shot, so the flash stays hot white-yellow rather than red.
    const Flash e[5] = {{3.6, 6, 2, 0, 500}, {5.0, 6, 3, 0, 507}, {5.6, 5, 3, 0.2, 514},
                        {5.8, 4, 3, 0.4, 521}, {5.4, 3, 3, 0.62, 528}};
    for (int f = 0; f < 5; f++) put_cell(sheets, 243 + f, flash_cell(e[f], FIRE, palette), "enemy bullet burst");
    // Ship type 0: a small cyan flash.
    const Flash c[4] = {{3.4, 5, 2, 0, 600}, {4.6, 5, 3, 0, 607}, {5.2, 4, 3, 0.3, 614}, {5.0, 3, 3, 0.58, 621}};
    for (int f = 0; f < 4; f++) put_cell(sheets, 400 + f, flash_cell(c[f], "cyan", palette), "ship 0 burst");
    // Ship type 2: a heavy green plasma splash.
    const Flash g[4] = {{4.4, 5, 2, 0, 700}, {5.8, 5, 3, 0, 707}, {6.4, 4, 3, 0.28, 714}, {6.4, 3, 3, 0.55, 721}};
    for (int f = 0; f < 4; f++) put_cell(sheets, 380 + f, flash_cell(g[f], "green", palette), "ship 2 burst");
}

void smoke(SheetPair& sheets, const Palette& palette) {
    // Three puffs with one silhouette: a smaller puff drawn after a larger
    // one on the game's scratch surface would leave the larger one's rim.
    struct Lump { double x, y, r; };
    static const Lump lumps[4] = {{8.0, 7.0, 4.6}, {5.2, 9.4, 3.4}, {11.0, 9.6, 3.4}, {8.2, 10.6, 3.6}};
    const std::vector<Rgb>& s = palette.ramp("smoke", "smoke: ");
    for (int f = 0; f < 3; f++) {
        CellArt art;
        for (int y = 0; y < CELL; y++) {
            for (int x = 0; x < CELL; x++) {
                double px = x + 0.5, py = y + 0.5;
                int best = -1;
                double best_depth = 0;
                for (int i = 0; i < 4; i++) {
                    double dx = px - lumps[i].x, dy = py - lumps[i].y;
                    double depth = lumps[i].r - std::sqrt(dx * dx + dy * dy);
                    if (depth >= 0 && (best < 0 || depth > best_depth)) {
                        best = i;
                        best_depth = depth;
                    }
                }
                if (best < 0) continue;
                // each frame turns the lumps: the lit lump moves round
                const Lump& l = lumps[best];
                double dx = px - l.x, dy = py - l.y;
                double a = 2.094395 * f;
                double lx = -0.53 * det_cos(a) + 0.85 * det_sin(a) * 0.3;
                double ly = -0.85;
                double t = (dx * lx + dy * ly) / l.r;
                int level = 2 + (best == (f + 1) % 4 ? 1 : 0);
                if (t > 0.35) level++;
                if (t < -0.45) level--;
                if (best_depth < 0.8) level--;
                if (periodic_noise(x + 5 * f, y, 16, 2, 800) > 0.75) level++;
                art.set(x, y, s[(size_t)std::max(1, std::min(5, level))], false);
            }
        }
        put_cell(sheets, 272 + f, art, "smoke");
    }
}

}  // namespace

void generate_effects(SheetPair& sheets, const Palette& palette) {
    explosions(sheets, palette);
    bursts(sheets, palette);
    smoke(sheets, palette);
}
