// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the terrain vocabulary against the drawn cells: every piece is
// shaped the way its role says, and pieces that belong side by side meet.
#include <gtest/gtest.h>

#include "sheets.h"

using namespace sheet_check;

namespace {

const Sheets& sheets() { return Sheets::get(); }

const char* const ROLES[] = {
    "full", "edge-top", "edge-bottom", "edge-left", "edge-right",
    "corner-outer-tl", "corner-outer-tr", "corner-outer-bl", "corner-outer-br",
    "corner-inner-tl", "corner-inner-tr", "corner-inner-bl", "corner-inner-br",
    "slope45-tl", "slope45-tr", "slope45-bl", "slope45-br",
    "slope22-tl-a", "slope22-tl-b", "slope22-tr-a", "slope22-tr-b",
    "slope22-bl-a", "slope22-bl-b", "slope22-br-a", "slope22-br-b",
};

// Mirror a role name left-right or top-bottom ("slope22-tl-a" mirrored
// left-right is "slope22-tr-b": its left cell becomes the right one).
std::string mirror(std::string role, bool x, bool y) {
    if (role == "edge-top" && y) return "edge-bottom";
    if (role == "edge-bottom" && y) return "edge-top";
    if (role == "edge-left" && x) return "edge-right";
    if (role == "edge-right" && x) return "edge-left";
    size_t dash = role.rfind('-');
    bool piece = role.rfind("slope22-", 0) == 0;
    size_t c = piece ? 8 : dash + 1;
    if (role.size() < c + 2 || role.rfind("edge", 0) == 0 || role == "full") return role;
    if (y) role[c] = role[c] == 't' ? 'b' : 't';
    if (x) {
        role[c + 1] = role[c + 1] == 'l' ? 'r' : 'l';
        if (piece) role[c + 3] = role[c + 3] == 'a' ? 'b' : 'a';
    }
    return role;
}

// Samples for the top-left form of each role: where there must be air (a)
// and rock (r). The other forms mirror them.
struct Samples {
    const char* role;
    std::vector<std::pair<int, int>> air, rock;
};

const Samples SHAPES[] = {
    {"corner-outer-tl", {{0, 0}, {1, 1}, {2, 0}, {0, 2}}, {{15, 15}, {8, 8}, {15, 2}, {2, 15}}},
    {"corner-inner-tl", {}, {{15, 15}, {8, 8}, {15, 0}, {0, 15}, {2, 2}}},
    {"slope45-tl", {{0, 0}, {3, 3}, {6, 6}, {0, 12}, {12, 0}}, {{15, 15}, {9, 9}, {15, 2}, {2, 15}}},
    {"slope22-tl-a", {{0, 0}, {15, 0}, {0, 10}, {8, 8}, {15, 5}}, {{0, 15}, {15, 15}, {15, 10}, {8, 14}}},
    {"slope22-tl-b", {{0, 0}, {0, 4}, {7, 1}}, {{0, 10}, {15, 15}, {15, 2}, {8, 6}}},
};

}  // namespace

TEST(TerrainCells, EverySetHasEveryRole) {
    auto sets = terrain_vocabulary();
    for (const char* s : {"rock1", "rock2", "rock3", "rock4", "metal"}) {
        ASSERT_TRUE(sets.count(s)) << s;
        for (const char* role : ROLES) EXPECT_TRUE(sets[s].count(role)) << s << " " << role;
    }
}

// The level builder trusts the vocabulary: terrain is solid exactly where
// it is drawn.
TEST(TerrainCells, MaskIsExactlyTheDrawnSilhouette) {
    ASSERT_TRUE(sheets().loaded());
    for (auto& set : terrain_vocabulary()) {
        if (set.first == "deco") continue;
        for (auto& role : set.second) {
            int n = role.second;
            EXPECT_TRUE(sheets().solid(n) == sheets().drawn(n)) << set.first << " " << role.first << " cell " << n;
            EXPECT_GT(sheets().solid(n).count(), 0) << set.first << " " << role.first;
        }
    }
}

TEST(TerrainCells, PiecesHaveTheirAirOnTheNamedSide) {
    ASSERT_TRUE(sheets().loaded());
    for (auto& set : terrain_vocabulary()) {
        if (set.first == "deco") continue;
        auto& cells = set.second;
        // full blocks and the inside of edges are solid rock
        EXPECT_EQ(sheets().solid(cells["full"]).count(), 256) << set.first;
        for (int k = 0; k < 4; k++) {
            const char* edge[4] = {"edge-top", "edge-bottom", "edge-left", "edge-right"};
            CellBits m = sheets().solid(cells[edge[k]]);
            for (int a = 0; a < 16; a++)
                for (int b = 2; b < 14; b++) {
                    int x = k < 2 ? a : (k == 2 ? b + 2 : b), y = k < 2 ? (k == 0 ? b + 2 : b) : a;
                    EXPECT_TRUE(m.on[y][x]) << set.first << " " << edge[k] << " at " << x << "," << y;
                }
        }
        for (const Samples& s : SHAPES) {
            for (int fx = 0; fx < 2; fx++)
                for (int fy = 0; fy < 2; fy++) {
                    std::string role = mirror(s.role, fx, fy);
                    ASSERT_TRUE(cells.count(role)) << role;
                    CellBits m = sheets().solid(cells[role]);
                    auto at = [&](std::pair<int, int> p) {
                        int x = fx ? 15 - p.first : p.first, y = fy ? 15 - p.second : p.second;
                        return m.on[y][x];
                    };
                    for (auto p : s.air) EXPECT_FALSE(at(p)) << set.first << " " << role << " at " << p.first << "," << p.second;
                    for (auto p : s.rock) EXPECT_TRUE(at(p)) << set.first << " " << role << " at " << p.first << "," << p.second;
                }
        }
    }
}

// Variants of the full block replace it anywhere: solid throughout, and
// their outer two pixels are those of the plain block, so no seam shows.
TEST(TerrainCells, FullBlockVariantsMatchThePlainBlockAtTheirBorder) {
    ASSERT_TRUE(sheets().loaded());
    int variants = 0;
    for (auto& set : terrain_vocabulary()) {
        if (set.first == "deco") continue;
        int full = set.second["full"];
        for (const char* v : {"full-b", "full-c"}) {
            if (!set.second.count(v)) continue;
            variants++;
            int n = set.second[v];
            EXPECT_EQ(sheets().solid(n).count(), 256) << set.first << " " << v;
            for (int y = 0; y < 16; y++)
                for (int x = 0; x < 16; x++) {
                    if (x >= 2 && x <= 13 && y >= 2 && y <= 13) continue;
                    Pixel a = pixel_at(sheets().colour, (n % 20) * 16 + x, (n / 20) * 16 + y);
                    Pixel b = pixel_at(sheets().colour, (full % 20) * 16 + x, (full / 20) * 16 + y);
                    EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b) << set.first << " " << v << " at " << x << "," << y;
                }
        }
    }
    EXPECT_GE(variants, 5);
}

namespace {

// First rock row from the top in column x (16 for none).
int top_of(const CellBits& m, int x) {
    for (int y = 0; y < 16; y++)
        if (m.on[y][x]) return y;
    return 16;
}

// Two floor pieces side by side, the right one dy cells lower: their
// surfaces must meet within a pixel at the shared border.
struct Join {
    const char* left;
    const char* right;
    int dy;
};

const Join FLOOR_JOINS[] = {
    {"edge-top", "edge-top", 0},         {"corner-outer-tl", "edge-top", 0},
    {"edge-top", "corner-outer-tr", 0},  {"slope45-tl", "edge-top", 0},
    {"edge-top", "slope45-tr", 0},       {"slope45-tl", "slope45-tl", -1},
    {"edge-top", "slope45-tl", -1},      {"slope45-tr", "slope45-tr", 1},
    {"slope45-tr", "edge-top", 1},       {"slope22-tl-a", "slope22-tl-b", 0},
    {"slope22-tl-b", "edge-top", 0},     {"edge-top", "slope22-tl-a", -1},
    {"slope22-tl-b", "slope22-tl-a", -1}, {"slope22-tr-a", "slope22-tr-b", 0},
    {"edge-top", "slope22-tr-a", 0},     {"slope22-tr-b", "edge-top", 1},
    {"slope22-tr-b", "slope22-tr-a", 1},
};

}  // namespace

// Each floor join is checked as drawn, upside down as a ceiling, and turned
// into walls (the flat pieces only), so every orientation meets its
// neighbours the way the vocabulary promises.
TEST(TerrainCells, NeighbouringPiecesMeetAtTheirBorders) {
    ASSERT_TRUE(sheets().loaded());
    for (auto& set : terrain_vocabulary()) {
        if (set.first == "deco") continue;
        auto& cells = set.second;
        for (const Join& j : FLOOR_JOINS) {
            for (int flip = 0; flip < 2; flip++) {
                CellBits a = sheets().solid(cells[mirror(j.left, false, flip)]);
                CellBits b = sheets().solid(cells[mirror(j.right, false, flip)]);
                if (flip) {  // measure the ceiling from below, as a floor
                    CellBits fa, fb;
                    for (int y = 0; y < 16; y++)
                        for (int x = 0; x < 16; x++) {
                            fa.on[y][x] = a.on[15 - y][x];
                            fb.on[y][x] = b.on[15 - y][x];
                        }
                    a = fa;
                    b = fb;
                }
                int ha = top_of(a, 15), hb = top_of(b, 0) + 16 * j.dy;
                EXPECT_LE(std::abs(ha - hb), 1) << set.first << " " << mirror(j.left, false, flip) << " | "
                                                << mirror(j.right, false, flip) << (flip ? " (ceiling)" : "");
            }
        }
        // walls: the same flat joins turned on their side
        const char* wall_joins[3][2] = {{"edge-left", "edge-left"}, {"corner-outer-tl", "edge-left"}, {"edge-left", "corner-outer-bl"}};
        for (auto& w : wall_joins) {
            for (int flip = 0; flip < 2; flip++) {
                CellBits a = sheets().solid(cells[mirror(w[0], flip, false)]);
                CellBits b = sheets().solid(cells[mirror(w[1], flip, false)]);
                auto side = [&](const CellBits& m, int y) {
                    for (int x = 0; x < 16; x++)
                        if (m.on[y][flip ? 15 - x : x]) return x;
                    return 16;
                };
                EXPECT_LE(std::abs(side(a, 15) - side(b, 0)), 1) << set.first << " " << mirror(w[0], flip, false)
                                                                 << " above " << mirror(w[1], flip, false);
            }
        }
    }
}
