// SPDX-License-Identifier: GPL-3.0-or-later
#include "terrain.h"

#include <cerrno>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "art_error.h"
#include "noise.h"
#include "util/decimal_word.h"
#include "util/regular_file.h"

namespace {

// ---- Roles ---------------------------------------------------------------

enum Kind { K_AIR, K_FULL, K_EDGE, K_OUTER, K_INNER, K_S45, K_S22, K_LEDGE };

// Corners and slopes are named after the side where the air is: slope45-tl
// has air in its top-left half and rises to the right.
struct Role {
    Kind kind = K_FULL;
    bool right = false, bottom = false;
    char piece = 0;  // edge: t b l r; slope22: a (left cell) b; ledge: l m r; full: 0 or b
};

bool parse_corner(const std::string& s, Role& r) {
    if (s.size() != 2 || (s[0] != 't' && s[0] != 'b') || (s[1] != 'l' && s[1] != 'r')) return false;
    r.bottom = s[0] == 'b';
    r.right = s[1] == 'r';
    return true;
}

bool parse_role(const std::string& s, Role& r) {
    r = Role();
    if (s == "air") { r.kind = K_AIR; return true; }
    if (s == "full") return true;
    if (s == "full-b") { r.piece = 'b'; return true; }
    if (s == "full-c") { r.piece = 'c'; return true; }
    if (s == "edge-top") { r.kind = K_EDGE; r.piece = 't'; return true; }
    if (s == "edge-bottom") { r.kind = K_EDGE; r.piece = 'b'; return true; }
    if (s == "edge-left") { r.kind = K_EDGE; r.piece = 'l'; return true; }
    if (s == "edge-right") { r.kind = K_EDGE; r.piece = 'r'; return true; }
    if (s == "ledge-l" || s == "ledge-m" || s == "ledge-r") { r.kind = K_LEDGE; r.piece = s[6]; return true; }
    if (s.rfind("corner-outer-", 0) == 0) { r.kind = K_OUTER; return parse_corner(s.substr(13), r); }
    if (s.rfind("corner-inner-", 0) == 0) { r.kind = K_INNER; return parse_corner(s.substr(13), r); }
    if (s.rfind("slope45-", 0) == 0) { r.kind = K_S45; return parse_corner(s.substr(8), r); }
    if (s.rfind("slope22-", 0) == 0 && s.size() == 12 && s[10] == '-' && (s[11] == 'a' || s[11] == 'b')) {
        r.kind = K_S22;
        r.piece = s[11];
        return parse_corner(s.substr(8, 2), r);
    }
    return false;
}

Role role_of(const std::string& s) {
    Role r;
    if (!parse_role(s, r)) throw ArtError("internal: bad role " + s);
    return r;
}

Role flip_x(Role r) {
    switch (r.kind) {
        case K_EDGE: if (r.piece == 'l') r.piece = 'r'; else if (r.piece == 'r') r.piece = 'l'; break;
        case K_LEDGE: if (r.piece == 'l') r.piece = 'r'; else if (r.piece == 'r') r.piece = 'l'; break;
        case K_S22: r.right = !r.right; r.piece = r.piece == 'a' ? 'b' : 'a'; break;
        case K_OUTER: case K_INNER: case K_S45: r.right = !r.right; break;
        default: break;
    }
    return r;
}

Role flip_y(Role r) {
    switch (r.kind) {
        case K_EDGE: if (r.piece == 't') r.piece = 'b'; else if (r.piece == 'b') r.piece = 't'; break;
        case K_OUTER: case K_INNER: case K_S45: case K_S22: r.bottom = !r.bottom; break;
        default: break;
    }
    return r;
}

// The role seen with air at the top left, and the flips that lead back.
Role canonical(Role r, bool& fx, bool& fy) {
    fx = fy = false;
    switch (r.kind) {
        case K_EDGE:
            if (r.piece == 'b') { fy = true; r.piece = 't'; }
            if (r.piece == 'r') { fx = true; r.piece = 'l'; }
            break;
        case K_LEDGE:
            if (r.piece == 'r') { fx = true; r.piece = 'l'; }
            break;
        case K_OUTER: case K_INNER: case K_S45:
            fx = r.right; fy = r.bottom; r.right = r.bottom = false;
            break;
        case K_S22:
            fx = r.right; fy = r.bottom;
            if (fx) r.piece = r.piece == 'a' ? 'b' : 'a';
            r.right = r.bottom = false;
            break;
        default: break;
    }
    return r;
}

// Neighbourhoods of the canonical roles, rows top to bottom; "C" is the cell.
const char* const* neighbour_table(const Role& c) {
    static const char* full[9] = {"full", "full", "full", "full", "C", "full", "full", "full", "full"};
    static const char* edge_t[9] = {"air", "air", "air", "edge-top", "C", "edge-top", "full", "full", "full"};
    static const char* edge_l[9] = {"air", "edge-left", "full", "air", "C", "full", "air", "edge-left", "full"};
    static const char* outer[9] = {"air", "air", "air", "air", "C", "edge-top", "air", "edge-left", "full"};
    static const char* inner[9] = {"air", "edge-left", "full", "edge-top", "C", "full", "full", "full", "full"};
    static const char* s45[9] = {"air", "air", "slope45-tl", "air", "C", "full", "slope45-tl", "full", "full"};
    static const char* s22a[9] = {"air", "air", "air", "air", "C", "slope22-tl-b", "slope22-tl-b", "full", "full"};
    static const char* s22b[9] = {"air", "air", "slope22-tl-a", "slope22-tl-a", "C", "full", "full", "full", "full"};
    static const char* ledge_l[9] = {"air", "air", "air", "air", "C", "ledge-m", "air", "air", "air"};
    static const char* ledge_m[9] = {"air", "air", "air", "ledge-m", "C", "ledge-m", "air", "air", "air"};
    switch (c.kind) {
        case K_EDGE: return c.piece == 't' ? edge_t : edge_l;
        case K_OUTER: return outer;
        case K_INNER: return inner;
        case K_S45: return s45;
        case K_S22: return c.piece == 'a' ? s22a : s22b;
        case K_LEDGE: return c.piece == 'l' ? ledge_l : ledge_m;
        default: return full;
    }
}

Role neighbour(const Role& r, int dx, int dy) {
    if (dx == 0 && dy == 0) return r;
    bool fx, fy;
    Role c = canonical(r, fx, fy);
    int cdx = fx ? -dx : dx, cdy = fy ? -dy : dy;
    Role n = role_of(neighbour_table(c)[(cdy + 1) * 3 + (cdx + 1)]);
    if (fx) n = flip_x(n);
    if (fy) n = flip_y(n);
    return n;
}

bool inside(const Role& r, int x, int y) {
    int xx = r.right ? 15 - x : x;
    int yy = r.bottom ? 15 - y : y;
    switch (r.kind) {
        case K_AIR: return false;
        case K_OUTER: {
            const double R = 11.0;
            if (xx >= R || yy >= R) return true;
            double ax = xx + 0.5 - R, ay = yy + 0.5 - R;
            return ax * ax + ay * ay <= R * R;
        }
        case K_S45: return xx + yy >= 15;
        case K_S22: {
            char p = r.right ? (r.piece == 'a' ? 'b' : 'a') : r.piece;
            return xx + 2 * yy >= (p == 'a' ? 30 : 14);
        }
        case K_LEDGE: {
            if (y > 6) return false;
            if (r.piece == 'm') return true;
            int lx = r.piece == 'r' ? 15 - x : x;
            if (lx >= 4) return true;
            double ax = lx + 0.5 - 4.0, ay = y + 0.5 - 3.5;
            return ax * ax + ay * ay <= 3.6 * 3.6;
        }
        default: return true;
    }
}

// ---- Textures --------------------------------------------------------------

struct Lattice {
    double px[32], py[32];
    int count = 0;
};

// Jittered points on a 16-pixel torus: g x g grid points plus `extra`
// free ones.
Lattice make_lattice(int g, int extra, unsigned seed) {
    Lattice l;
    double size = 16.0 / g;
    for (int j = 0; j < g; j++) {
        for (int i = 0; i < g; i++) {
            l.px[l.count] = (i + 0.15 + 0.7 * hash_unit(i, j, seed)) * size;
            l.py[l.count] = (j + 0.15 + 0.7 * hash_unit(i, j, seed + 1)) * size;
            l.count++;
        }
    }
    for (int k = 0; k < extra && l.count < 32; k++) {
        l.px[l.count] = 16.0 * hash_unit(k, 99, seed + 2);
        l.py[l.count] = 16.0 * hash_unit(k, 98, seed + 3);
        l.count++;
    }
    return l;
}

double torus(double d) {
    d = std::fmod(d, 16.0);
    if (d < -8.0) d += 16.0;
    if (d > 8.0) d -= 16.0;
    return d;
}

// Nearest and second-nearest lattice points of a 16-pixel torus.
void voronoi(const Lattice& l, double x, double y, int& nearest, double& f1, double& f2,
             double& vx, double& vy) {
    f1 = f2 = 1e9;
    nearest = 0;
    vx = vy = 0;
    for (int i = 0; i < l.count; i++) {
        double dx = torus(x - l.px[i]), dy = torus(y - l.py[i]);
        double d = std::sqrt(dx * dx + dy * dy);
        if (d < f1) {
            f2 = f1;
            f1 = d;
            nearest = i;
            vx = dx;
            vy = dy;
        } else if (d < f2) {
            f2 = d;
        }
    }
}

// Light comes from the top left, a little more from above.
const double LIGHT_X = -0.53, LIGHT_Y = -0.85;

int level_clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Interior textures use shades 1..3 (4 only for rare glints): the faces,
// lit in 4 and 5, must read before the texture does.

// A network of cracks on the 16-pixel torus.
bool crack_at(const Lattice& l, int x, int y, double width) {
    int n;
    double f1, f2, vx, vy;
    voronoi(l, x + 0.5, y + 0.5, n, f1, f2, vx, vy);
    return f2 - f1 < width;
}

// Tone of the rock itself: mostly the middle shade, with soft patches of
// the shades beside it.
int rock_tone(int x, int y, unsigned seed, int squash) {
    // squash > 1 draws the patches out sideways; it divides 16, so the tone
    // still repeats with the cell
    double v = 0.6 * periodic_noise(x, y * squash, 16, 8, seed) + 0.4 * periodic_noise(x, y * squash, 16, 4, seed + 1);
    v += (bayer4(x, y) - 0.5) * 0.22;
    return v < 0.3 ? 1 : v < 0.72 ? 2 : 3;
}

// Cracks cut into the tone: the groove is dark, its lower-right lip (which
// faces the light) a shade lighter, its upper-left lip a shade darker.
int engrave(const Lattice& l, int x, int y, int level, double width) {
    if (crack_at(l, x, y, width)) return 1;
    if (crack_at(l, x - 1, y - 1, width) || crack_at(l, x, y - 1, width) || crack_at(l, x - 1, y, width))
        return 3;
    if (crack_at(l, x + 1, y + 1, width) || crack_at(l, x, y + 1, width)) return std::max(1, level - 1);
    return level;
}

// Blue-grey rock: a few big stones split by cracks, each lit on its upper
// left rim.
int texture_boulders(const TerrainSet& s, int x, int y) {
    const Lattice l = make_lattice(2, 0, s.seed);
    return level_clamp(engrave(l, x, y, rock_tone(x, y, s.seed + 20, 1), 0.75), 1, 3);
}

// Slate: three wavy layers per cell split by engraved partings.
int texture_strata(const TerrainSet& s, int x, int y) {
    auto parting = [&](int px, int py) {
        double b = py + 2.4 * periodic_noise(px, 0, 16, 8, s.seed) + 0.8 * periodic_noise(px, 0, 16, 4, s.seed + 3);
        double h = 16.0 / 3.0;
        return b - std::floor(b / h) * h < 0.85;
    };
    int level = rock_tone(x, y, s.seed + 30, 2);
    if (parting(x, y)) return 1;
    if (parting(x, y - 1)) return 3;
    if (parting(x, y + 1)) return std::max(1, level - 1);
    return level;
}

// Violet crystal rock: flat-shaded facets, lit where an edge faces the
// light, with a rare glint.
int texture_crystal(const TerrainSet& s, int x, int y) {
    const Lattice l = make_lattice(3, 1, s.seed);
    int n;
    double f1, f2, vx, vy;
    voronoi(l, x + 0.5, y + 0.5, n, f1, f2, vx, vy);
    double facet = hash_unit(n, 1, s.seed + 2);
    int level = facet < 0.3 ? 1 : facet < 0.75 ? 2 : 3;
    if (f2 - f1 < 0.7) {
        double t = vx * LIGHT_X + vy * LIGHT_Y;
        level = t > 0.5 ? std::min(3, level + 1) : 0;
    }
    if (hash3(x, y, s.seed + 11) % 97 == 0) level = 4;
    return level_clamp(level, 0, 4);
}

// Rust sandstone: rounded blocks split by fine cracks, their faces
// streaked with darker layers.
int texture_sandstone(const TerrainSet& s, int x, int y) {
    const Lattice l = make_lattice(2, 1, s.seed);
    double b = y + 3.2 * periodic_noise(x, 0, 16, 8, s.seed + 5);
    double frac = b - std::floor(b / (16.0 / 3.0)) * (16.0 / 3.0);
    int level = rock_tone(x, y, s.seed + 40, 2);
    if (frac < 1.0) level = std::max(1, level - 1);
    return level_clamp(engrave(l, x, y, level, 0.55), 1, 3);
}

// Steel plates, one per cell: seam, bevel, two rivets, a soft fall-off of
// light toward the lower edge.
int texture_metal(const TerrainSet& s, int x, int y) {
    (void)s;
    if (x == 0 || y == 0) return 1;
    if (x == 15 || y == 15) return 2;
    if (x == 1 || y == 1) return 4;
    if ((x == 3 && y == 3) || (x == 12 && y == 12)) return 5;
    if ((x == 4 && y == 4) || (x == 13 && y == 13)) return 1;
    if ((x == 12 && y == 3) || (x == 3 && y == 12)) return 2;
    return y < 8 || bayer4(x, y) > (y - 7) / 8.0 ? 3 : 2;
}

int texture(const TerrainSet& s, int x, int y) {
    if (s.style == "boulders") return texture_boulders(s, x, y);
    if (s.style == "strata") return texture_strata(s, x, y);
    if (s.style == "crystal") return texture_crystal(s, x, y);
    if (s.style == "sandstone") return texture_sandstone(s, x, y);
    return texture_metal(s, x, y);
}

// The inside of a "full-b" cell: one feature that keeps the cell's border
// rows equal to the plain fill, so both kinds mix freely.
int feature(const TerrainSet& s, int x, int y, int level) {
    double dx = x + 0.5 - 8.0, dy = y + 0.5 - 8.0;
    double d = std::sqrt(dx * dx + dy * dy);
    double t = (dx * LIGHT_X + dy * LIGHT_Y) / 4.0;
    if (s.style == "metal") {
        // a vent grille
        if (x >= 4 && x <= 11 && y >= 5 && y <= 10) {
            if (x == 4 || y == 5) return 1;
            if (x == 11 || y == 10) return 4;
            return (y % 2 == 0) ? 0 : 2;
        }
        return level;
    }
    if (s.style == "crystal") {
        // a small shard cluster catching the light
        int ax = std::abs(x - 8);
        bool big = y >= 4 && y <= 11 && ax <= (11 - y) / 3;
        bool side = y >= 7 && y <= 11 && (std::abs(x - 5) <= (11 - y) / 4 || std::abs(x - 11) <= (11 - y) / 4);
        if (big || side) return x < 8 ? 5 : 4;
        return level;
    }
    if (s.style == "strata") {
        // a fossil shell: a light spiral
        double a = det_atan2(dy, dx);
        double r = 1.2 + 3.2 * (a + 3.14159265) / 6.2831853;
        if (d < 4.6 && std::fabs(d - r) < 0.6) return 3;
        if (d < 4.6 && std::fabs(d - r - 3.2) < 0.6) return 3;
        return level;
    }
    if (s.style == "sandstone") {
        // an iron nodule
        if (d <= 3.6) return d > 2.7 ? 1 : (t > 0.2 ? 4 : 2);
        return level;
    }
    // quartz: a crack with a few bright grains along it
    int v = x - y / 2;
    if (y >= 3 && y <= 12 && v == 4) return 1;
    if (y >= 3 && y <= 12 && v == 5 && (y % 3 == 0)) return 4;
    return level;
}

// The inside of a "full-c" cell: the same rock laid out differently (or,
// for metal, a bolted hatch), to break up large walls. Its border ring is
// the plain fill.
int variant(const TerrainSet& s, int x, int y) {
    if (s.style == "metal") {
        if (x == 3 || y == 3) return 4;
        if (x == 12 || y == 12) return 1;
        if ((x == 5 || x == 10) && (y == 5 || y == 10)) return 5;
        return (x + y) % 2 == 0 && y > 7 ? 2 : 3;
    }
    TerrainSet other = s;
    other.seed = s.seed * 7 + 101;
    return texture(other, x, y);
}

bool rough_style(const TerrainSet& s) { return s.style != "metal"; }

}  // namespace

bool is_terrain_role(const std::string& role) {
    Role r;
    return parse_role(role, r) && r.kind != K_AIR;
}

const TerrainSet* TerrainVocabulary::find_set(const std::string& name) const {
    for (const TerrainSet& s : sets)
        if (s.name == name) return &s;
    return nullptr;
}

TerrainVocabulary load_terrain(const std::string& path) {
    std::string whole;
    if (!read_regular_file(path, whole))
        throw ArtError(path + ": cannot open the terrain vocabulary: " + file_error_text(errno));
    std::istringstream file(whole);
    TerrainVocabulary v;
    std::set<int> seen;
    std::string text;
    int line = 0;
    while (std::getline(file, text)) {
        line++;
        size_t hash = text.find('#');
        if (hash != std::string::npos) text.erase(hash);
        std::istringstream in(text);
        std::string first;
        if (!(in >> first)) continue;
        const std::string place = where(path, line);
        if (first == "set") {
            TerrainSet s;
            std::string key, value;
            if (!(in >> s.name)) throw ArtError(place + "set needs a name");
            if (s.name == "deco" || v.find_set(s.name)) throw ArtError(place + "set '" + s.name + "' is defined twice");
            while (in >> key) {
                if (!(in >> value)) throw ArtError(place + "'" + key + "' needs a value");
                if (key == "ramp") s.ramp = value;
                else if (key == "style") s.style = value;
                else if (key == "seed") s.seed = (unsigned)std::strtoul(value.c_str(), nullptr, 10);
                else throw ArtError(place + "unknown set option '" + key + "'");
            }
            if (s.ramp.empty()) throw ArtError(place + "set '" + s.name + "' needs a ramp");
            if (s.style != "boulders" && s.style != "strata" && s.style != "crystal" &&
                s.style != "sandstone" && s.style != "metal")
                throw ArtError(place + "unknown style '" + s.style + "'");
            v.sets.push_back(s);
            continue;
        }
        TerrainCell c;
        c.place = place;
        if (!decimal_word(first, 0, CELL_COUNT - 1, c.cell))
            throw ArtError(place + "bad cell number '" + first + "'");
        if (!(in >> c.set >> c.role)) throw ArtError(place + "a cell line is: CELL SET ROLE");
        std::string rest;
        if (in >> rest) throw ArtError(place + "unexpected '" + rest + "'");
        if (c.set != "deco") {
            if (!v.find_set(c.set)) throw ArtError(place + "unknown set '" + c.set + "'");
            if (!is_terrain_role(c.role)) throw ArtError(place + "unknown role '" + c.role + "'");
        }
        if (!seen.insert(c.cell).second) throw ArtError(place + "cell " + first + " is listed twice");
        v.cells.push_back(c);
    }
    return v;
}

CellArt render_terrain(const TerrainSet& set, const std::string& role_name, const Palette& palette,
                       const std::string& place) {
    Role role;
    if (!parse_role(role_name, role) || role.kind == K_AIR) throw ArtError(place + "unknown role '" + role_name + "'");
    const std::vector<Rgb>& ramp = palette.ramp(set.ramp, place);
    if (ramp.size() != 6) throw ArtError(place + "terrain ramp '" + set.ramp + "' needs six shades");

    // The cell and its eight neighbours, as the role expects them.
    const int N = 48;
    bool base[N][N], solid[N][N];
    for (int cy = -1; cy <= 1; cy++)
        for (int cx = -1; cx <= 1; cx++) {
            Role n = neighbour(role, cx, cy);
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 16; x++) base[(cy + 1) * 16 + y][(cx + 1) * 16 + x] = inside(n, x, y);
        }
    // Rock faces crumble by a pixel here and there; the pattern repeats with
    // the cells so that neighbours meet.
    for (int y = 0; y < N; y++) {
        for (int x = 0; x < N; x++) {
            solid[y][x] = base[y][x];
            if (!base[y][x] || !rough_style(set)) continue;
            bool up = y > 0 && !base[y - 1][x], down = y < N - 1 && !base[y + 1][x];
            bool left = x > 0 && !base[y][x - 1], right = x < N - 1 && !base[y][x + 1];
            // Only flat faces crumble, and never in the pixel where a face
            // crosses into the next cell: tips, slope steps and cell borders
            // keep the outline that neighbouring pieces meet.
            if (up + down + left + right != 1) continue;
            int along = (up || down) ? (x & 15) : (y & 15);
            bool across_border = along < 2 || along > 13;
            if (!across_border && periodic_noise(x & 15, y & 15, 16, 4, set.seed + 77) > 0.66) solid[y][x] = false;
        }
    }

    CellArt art;
    for (int y = 0; y < 16; y++) {
        for (int x = 0; x < 16; x++) {
            int gx = x + 16, gy = y + 16;
            if (!solid[gy][gx]) continue;
            double sx = 0, sy = 0, dmin = 99;
            for (int oy = -3; oy <= 3; oy++) {
                for (int ox = -3; ox <= 3; ox++) {
                    double d2 = ox * ox + oy * oy;
                    if (d2 == 0 || d2 > 9.5 || solid[gy + oy][gx + ox]) continue;
                    double d = std::sqrt(d2);
                    sx += ox / d2;
                    sy += oy / d2;
                    if (d < dmin) dmin = d;
                }
            }
            int level = texture(set, x, y);
            if (role.kind == K_FULL && role.piece == 'b' && x >= 2 && x <= 13 && y >= 2 && y <= 13)
                level = feature(set, x, y, level);
            if (role.kind == K_FULL && role.piece == 'c' && x >= 3 && x <= 12 && y >= 3 && y <= 12)
                level = variant(set, x, y);
            if (dmin < 99) {
                double len = std::sqrt(sx * sx + sy * sy);
                double light = len > 0 ? (sx * LIGHT_X + sy * LIGHT_Y) / len : 0;
                if (dmin <= 1.0) {
                    level = light > 0.35 ? 5 : light > -0.05 ? 4 : light > -0.4 ? 1 : 0;
                } else if (dmin <= 2.3) {
                    level = light > 0.35 ? 4 : light > -0.05 ? std::max(level, 3) : light > -0.4 ? std::min(level, 1) : 1;
                } else if (light > 0.35) {
                    level = std::max(level, 3);
                } else if (light < -0.4) {
                    level = std::min(level, 1);
                }
            }
            art.set(x, y, ramp[(size_t)level_clamp(level, 0, 5)], true);
        }
    }
    return art;
}
