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

// A ring of sparks for bullet bursts: `ramp` names the colour family.
struct Sparks {
    double radius = 3;      // ring radius
    double width = 1.2;     // ring thickness
    double core = 0;        // solid bright core radius
    double broken = 0;      // share of the ring missing
    int level = 5;          // brightest shade used
    int rays = 0;           // short rays in the ring's directions
    unsigned seed = 1;
};

CellArt sparks_cell(const Sparks& s, const std::string& ramp, const Palette& palette) {
    CellArt art;
    const std::vector<Rgb>& r = palette.ramp(ramp, "effects: ");
    for (int y = 0; y < CELL; y++) {
        for (int x = 0; x < CELL; x++) {
            double dx = x - 8.0, dy = y - 8.0;
            double d = std::sqrt(dx * dx + dy * dy);
            int level = -1;
            if (d <= s.core) level = s.level - (d > s.core - 1 ? 1 : 0);
            double ring = std::fabs(d - s.radius);
            if (ring <= s.width / 2) {
                double n = periodic_noise(x, y, 16, 2, s.seed);
                if (n >= s.broken) level = std::max(level, s.level - (ring > s.width / 4 ? 2 : 1));
            }
            if (s.rays > 0 && level < 0 && d > s.core && d < s.radius + 2.2 && d > s.radius - 1) {
                bool axis = (x == 8 || y == 8);
                bool diag = std::abs(x - 8) == std::abs(y - 8);
                if ((s.rays >= 4 && axis) || (s.rays >= 8 && diag)) level = s.level - 2;
            }
            if (level >= 0) art.set(x, y, r[(size_t)std::max(0, std::min((int)r.size() - 1, level))], false);
        }
    }
    return art;
}

void explosions(SheetPair& sheets, const Palette& palette) {
    // The ship explosion, also the burst of a shot-down enemy bullet: six
    // frames of eight steps, centred on the cell's middle.
    static const int cells[6] = {240, 241, 260, 261, 280, 281};
    Blast frames[6];
    frames[0].radius = 3.6; frames[0].heat = 1.35; frames[0].rag = 0.3; frames[0].embers = 4; frames[0].ember_radius = 5;
    frames[1].radius = 5.4; frames[1].heat = 1.3; frames[1].rag = 0.45; frames[1].embers = 6; frames[1].ember_radius = 6.5;
    frames[2].radius = 6.8; frames[2].heat = 1.1; frames[2].rag = 0.5; frames[2].holes = 0.1; frames[2].smoke = 0.12; frames[2].embers = 7;
    frames[3].radius = 7.3; frames[3].heat = 0.9; frames[3].rag = 0.55; frames[3].holes = 0.25; frames[3].smoke = 0.25; frames[3].embers = 8; frames[3].ember_radius = 7.4;
    frames[4].radius = 7.4; frames[4].heat = 0.62; frames[4].rag = 0.6; frames[4].holes = 0.42; frames[4].smoke = 0.38; frames[4].embers = 6; frames[4].ember_radius = 7.5;
    frames[5].radius = 7.0; frames[5].heat = 0.4; frames[5].rag = 0.7; frames[5].holes = 0.62; frames[5].smoke = 0.42; frames[5].embers = 3; frames[5].ember_radius = 7.5;
    for (int f = 0; f < 6; f++) {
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
    // type 1's shot, so the sparks stay hot white-yellow rather than red.
    Sparks e[5];
    e[0].radius = 2.2; e[0].width = 1.6; e[0].core = 2.0; e[0].level = 6; e[0].rays = 4;
    e[1].radius = 3.6; e[1].width = 1.6; e[1].core = 1.2; e[1].level = 6; e[1].rays = 8;
    e[2].radius = 5.0; e[2].width = 1.5; e[2].broken = 0.25; e[2].level = 5; e[2].rays = 8;
    e[3].radius = 6.2; e[3].width = 1.3; e[3].broken = 0.45; e[3].level = 4;
    e[4].radius = 7.0; e[4].width = 1.0; e[4].broken = 0.62; e[4].level = 3;
    for (int f = 0; f < 5; f++) {
        e[f].seed = 500 + 7 * f;
        put_cell(sheets, 243 + f, sparks_cell(e[f], FIRE, palette), "enemy bullet burst");
    }
    // Ship type 0: small cyan sparks.
    Sparks c[4];
    c[0].radius = 2.4; c[0].width = 1.6; c[0].core = 1.6; c[0].level = 5; c[0].rays = 4;
    c[1].radius = 4.0; c[1].width = 1.4; c[1].core = 0.5; c[1].level = 5; c[1].rays = 8;
    c[2].radius = 5.4; c[2].width = 1.2; c[2].broken = 0.35; c[2].level = 4;
    c[3].radius = 6.4; c[3].width = 1.0; c[3].broken = 0.6; c[3].level = 3;
    for (int f = 0; f < 4; f++) {
        c[f].seed = 600 + 7 * f;
        put_cell(sheets, 400 + f, sparks_cell(c[f], "cyan", palette), "ship 0 burst");
    }
    // Ship type 2: a heavy green plasma splash.
    Sparks g[4];
    g[0].radius = 3.0; g[0].width = 2.0; g[0].core = 3.0; g[0].level = 5; g[0].rays = 8;
    g[1].radius = 4.8; g[1].width = 2.0; g[1].core = 1.6; g[1].level = 5; g[1].rays = 8;
    g[2].radius = 6.2; g[2].width = 1.8; g[2].broken = 0.3; g[2].level = 4;
    g[3].radius = 7.0; g[3].width = 1.4; g[3].broken = 0.55; g[3].level = 3;
    for (int f = 0; f < 4; f++) {
        g[f].seed = 700 + 7 * f;
        put_cell(sheets, 380 + f, sparks_cell(g[f], "green", palette), "ship 2 burst");
    }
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
