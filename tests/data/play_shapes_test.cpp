// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of the cells whose shape the rules of play depend on: ball,
// ship, shots, weapons, tanks, doors, switches and the fuel station.
#include <gtest/gtest.h>

#include <cmath>

#include "sheets.h"

using namespace sheet_check;

namespace {

const Sheets& sheets() { return Sheets::get(); }

bool in_ball(int x, int y) { return (x - 8) * (x - 8) + (y - 8) * (y - 8) <= 20; }

// Bounding box of the set pixels.
struct Box {
    int x0 = 16, y0 = 16, x1 = -1, y1 = -1;
};
Box box_of(const CellBits& c) {
    Box b;
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            if (c.on[y][x]) {
                b.x0 = std::min(b.x0, x);
                b.y0 = std::min(b.y0, y);
                b.x1 = std::max(b.x1, x);
                b.y1 = std::max(b.y1, y);
            }
    return b;
}

// Does cell a at offset (dx, dy) overlap cell b at (0, 0)?
bool overlaps(const CellBits& a, int dx, int dy, const CellBits& b) {
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            if (a.on[y][x] && b.get(x + dx, y + dy)) return true;
    return false;
}

bool subset(const CellBits& a, const CellBits& b) {
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++)
            if (a.on[y][x] && !b.on[y][x]) return false;
    return true;
}

}  // namespace

TEST(BallCells, ContactShapesAreDisjointWedgesOfTheBallDisc) {
    ASSERT_TRUE(sheets().loaded());
    // upper, right, lower, left, with the point the game presses switches at
    struct Side { int cell; int px, py; };
    const Side sides[4] = {{340, 8, 4}, {342, 12, 8}, {360, 8, 12}, {362, 4, 8}};
    CellBits seen;
    for (const Side& s : sides) {
        CellBits w = sheets().solid(s.cell);
        EXPECT_GT(w.count(), 0) << s.cell;
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                if (!w.on[y][x]) continue;
                EXPECT_TRUE(in_ball(x, y)) << s.cell << " leaves the ball at " << x << "," << y;
                EXPECT_FALSE(seen.on[y][x]) << s.cell << " overlaps another side at " << x << "," << y;
                seen.on[y][x] = true;
            }
        EXPECT_TRUE(w.on[s.py][s.px]) << s.cell << " misses its press point";
        // four pixels deep from the rim toward the centre, so a one-pixel
        // wall cannot slip between two steps of four pixels
        int depth = 0;
        for (int k = 0; k < 8; k++) {
            int x = 8 + (s.px - 8) * k / 4, y = 8 + (s.py - 8) * k / 4;
            if (x >= 0 && y >= 0 && x < 16 && y < 16 && w.on[y][x]) depth++;
        }
        EXPECT_EQ(depth, 4) << s.cell;
    }
}

TEST(BallCells, PictureCoversExactlyTheDisc) {
    ASSERT_TRUE(sheets().loaded());
    for (int n : {320, 321}) {
        CellBits c = sheets().drawn(n);
        for (int y = 0; y < 16; y++)
            for (int x = 0; x < 16; x++) EXPECT_EQ(c.on[y][x], in_ball(x, y)) << n << " at " << x << "," << y;
    }
}

// The ball starts with its cell 6 pixels above the stand's: its lower side
// must touch the stand there (so it rests) and be free one pixel higher.
TEST(BallCells, RestsOnItsStandWithoutBouncing) {
    ASSERT_TRUE(sheets().loaded());
    CellBits lower = sheets().solid(360);
    for (int stand : {110, 111, 112}) {
        CellBits m = sheets().solid(stand);
        EXPECT_TRUE(overlaps(lower, 0, -6, m)) << stand;
        EXPECT_FALSE(overlaps(lower, 0, -7, m)) << stand;
        for (int side : {340, 342, 362}) EXPECT_FALSE(overlaps(sheets().solid(side), 0, -6, m)) << stand << "/" << side;
    }
}

TEST(ShipCells, MaskIsTheHullAloneAndTheSameInEveryFrame) {
    ASSERT_TRUE(sheets().loaded());
    struct Ship { int frames; int x[11]; int y[11]; };
    Ship ships[3];
    for (int f = 0; f < 11; f++) {
        ships[0].x[f] = f < 6 ? 96 + 32 * f : 128 + 32 * (f - 6);
        ships[0].y[f] = f < 6 ? 272 : 304;
    }
    ships[0].frames = 11;
    for (int f = 0; f < 6; f++) {
        ships[1].x[f] = 32 + 32 * f;
        ships[1].y[f] = 240;
        ships[2].x[f] = 96 + 32 * f;
        ships[2].y[f] = 336;
    }
    ships[1].frames = ships[2].frames = 6;
    for (int s = 0; s < 3; s++) {
        int solid = 0;
        for (int f = 0; f < ships[s].frames; f++) {
            for (int y = 0; y < 32; y++)
                for (int x = 0; x < 32; x++) {
                    bool m = !pixel_at(sheets().mask, ships[s].x[f] + x, ships[s].y[f] + y).black();
                    bool first = !pixel_at(sheets().mask, ships[s].x[0] + x, ships[s].y[0] + y).black();
                    ASSERT_EQ(m, first) << "ship " << s << " frame " << f << " at " << x << "," << y;
                    // the game halves the picture: only 2x2 blocks survive intact
                    bool block = !pixel_at(sheets().mask, ships[s].x[f] + (x & ~1), ships[s].y[f] + (y & ~1)).black();
                    ASSERT_EQ(m, block) << "ship " << s << " frame " << f << " at " << x << "," << y;
                    solid += m && f == 0;
                }
        }
        EXPECT_GT(solid, 200) << "ship " << s;
        // frame 0 has no flame: everything drawn in it is hull
        for (int y = 0; y < 32; y++)
            for (int x = 0; x < 32; x++)
                EXPECT_EQ(!pixel_at(sheets().colour, ships[s].x[0] + x, ships[s].y[0] + y).black(),
                          !pixel_at(sheets().mask, ships[s].x[0] + x, ships[s].y[0] + y).black())
                    << "ship " << s << " at " << x << "," << y;
    }
}

// 242 is the collision shape of every ship's bullet (type 0 flies 4 pixels
// a step), 344 that of enemy bullets (3 pixels a step at most).
TEST(ShotCells, BulletDiscsAreCentredAndAtLeastFourWide) {
    ASSERT_TRUE(sheets().loaded());
    for (int n : {242, 344}) {
        CellBits m = sheets().solid(n);
        Box b = box_of(m);
        EXPECT_EQ(b.x0 + b.x1, 16) << n;  // centred on pixel 8
        EXPECT_EQ(b.y0 + b.y1, 16) << n;
        int across = 0, down = 0;
        for (int k = 0; k < 16; k++) {
            across += m.on[8][k];
            down += m.on[k][8];
        }
        EXPECT_GE(across, 4) << n;
        EXPECT_GE(down, 4) << n;
        // not so wide that a tank's shot bursts on its own hull
        EXPECT_LE(b.x1 - b.x0 + 1, 7) << n;
    }
}

namespace {

const int cannon_looks[4] = {176, 196, 216, 236};
const int turret_bases[2][4] = {{154, 155, 174, 175}, {386, 387, 406, 407}};

}  // namespace

TEST(WeaponCells, WrecksNeverAddSolidPixels) {
    ASSERT_TRUE(sheets().loaded());
    for (int d = 0; d < 4; d++) {
        CellBits common = sheets().solid(180 + d);
        EXPECT_GT(common.count(), 0);
        for (int intact : {turret_bases[0][d], turret_bases[1][d], 196 + d, 216 + d})
            EXPECT_TRUE(subset(common, sheets().solid(intact))) << 180 + d << " in " << intact;
        EXPECT_TRUE(subset(sheets().solid(170 + d), sheets().solid(176 + d))) << 170 + d;
        EXPECT_TRUE(subset(sheets().solid(200 + d), sheets().solid(236 + d))) << 200 + d;
    }
}

// Cannons fire from (8, 0), (8, 16), (16, 7) and (0, 7) of their cell.
TEST(WeaponCells, MuzzlesPointAtTheBulletStart) {
    ASSERT_TRUE(sheets().loaded());
    for (int look : cannon_looks) {
        CellBits up = sheets().solid(look), down = sheets().solid(look + 1);
        CellBits right = sheets().solid(look + 2), left = sheets().solid(look + 3);
        int top = 16, bottom = -1, east = -1, west = 16;
        for (int k = 0; k < 16; k++) {
            if (up.on[k][8]) top = std::min(top, k);
            if (down.on[k][8]) bottom = std::max(bottom, k);
            if (right.on[7][k]) east = std::max(east, k);
            if (left.on[7][k]) west = std::min(west, k);
        }
        EXPECT_LE(top, 2) << look;
        EXPECT_GE(bottom, 13) << look + 1;
        EXPECT_GE(east, 13) << look + 2;
        EXPECT_LE(west, 2) << look + 3;
        // the barrel is the part that reaches furthest out
        EXPECT_EQ(box_of(up).y0, top) << look;
    }
}

// A ship bullet harms a cannon only when it bursts less than 10 pixels
// from the cell centre (8, 8). Fire at each open side (the mounting side
// is wall) along lines near the middle and find where the bullet's disc
// first touches the cannon: it must be within reach.
TEST(WeaponCells, ShotsAtEveryOpenSideLandWithinReach) {
    ASSERT_TRUE(sheets().loaded());
    CellBits shot = sheets().solid(242);
    // direction -> the side the cannon is mounted on (dx, dy toward the wall)
    const int wall[4][2] = {{0, 1}, {0, -1}, {-1, 0}, {1, 0}};
    const int approach[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // from above, below, left, right
    for (int look : cannon_looks) {
        for (int d = 0; d < 4; d++) {
            int cell = look + d;
            CellBits target = sheets().solid(cell);
            for (const auto& from : approach) {
                if (from[0] == wall[d][0] && from[1] == wall[d][1]) continue;
                for (int offset : {-2, 0, 2}) {
                    // centre starts 20 pixels out on the line, then moves in
                    for (int step = 20; step >= -8; step--) {
                        int cx = 8 + from[0] * step + (from[0] == 0 ? offset : 0);
                        int cy = 8 + from[1] * step + (from[1] == 0 ? offset : 0);
                        if (!overlaps(shot, cx - 8, cy - 8, target)) continue;
                        int d2 = (cx - 8) * (cx - 8) + (cy - 8) * (cy - 8);
                        EXPECT_LT(d2, 100) << "cell " << cell << " hit from " << from[0] << "," << from[1]
                                           << " offset " << offset << " at " << cx << "," << cy;
                        break;
                    }
                }
            }
        }
    }
}

TEST(WeaponCells, BarrelsAreBarsFromThePivotRow) {
    ASSERT_TRUE(sheets().loaded());
    for (int n : {254, 334}) {
        CellBits m = sheets().solid(n);
        EXPECT_TRUE(m == sheets().drawn(n)) << n;
        Box b = box_of(m);
        EXPECT_EQ(b.x0, 0) << n;
        EXPECT_LE(b.x1, 13) << n;
        EXPECT_EQ(b.y0, 3) << n;
        EXPECT_EQ(b.y1, 5) << n;
        EXPECT_TRUE(m.on[4][0]) << n << ": the pivot (0, 4)";
    }
}

// The game draws the base over the barrel's inner end on the cell centre.
TEST(WeaponCells, TurretBasesCoverTheBarrelFoot) {
    ASSERT_TRUE(sheets().loaded());
    for (const auto& kind : turret_bases)
        for (int n : kind) {
            CellBits c = sheets().drawn(n);
            for (int y = 7; y <= 9; y++)
                for (int x = 7; x <= 9; x++) EXPECT_TRUE(c.on[y][x]) << n << " at " << x << "," << y;
        }
}

TEST(TankCells, HullsStandOnRowTwelveWithTheBuriedRowsEmpty) {
    ASSERT_TRUE(sheets().loaded());
    for (int left : {282, 284, 286, 288, 290, 292, 461, 463, 465, 467}) {
        CellBits l = sheets().solid(left), r = sheets().solid(left + 1);
        for (int y = 13; y < 16; y++)
            for (int x = 0; x < 16; x++) {
                EXPECT_FALSE(l.on[y][x]) << left << " row " << y;
                EXPECT_FALSE(r.on[y][x]) << left + 1 << " row " << y;
            }
        int row12 = 0;
        for (int x = 0; x < 16; x++) row12 += l.on[12][x] + r.on[12][x];
        EXPECT_GT(row12, 20) << left << ": the treads stand on row 12";
        // the turret pivot is the middle of the hull's top edge
        EXPECT_TRUE(l.on[0][15] && r.on[0][0]) << left;
        EXPECT_TRUE(l == sheets().drawn(left) && r == sheets().drawn(left + 1)) << left;
    }
}

// Domes and barrels sit on the pivot at their pixel (8, 8); the hull covers
// what lies below it, so the visible part is above.
TEST(TankCells, DomesAndBarrelsRiseFromThePivot) {
    ASSERT_TRUE(sheets().loaded());
    for (int n : {262, 263, 264, 265, 266, 267, 268, 269, 270, 271}) {
        CellBits m = sheets().solid(n);
        EXPECT_TRUE(m.on[8][8] || m.on[7][8]) << n << " leaves the pivot";
        EXPECT_LT(box_of(m).y0, 6) << n << " does not show above the hull";
        EXPECT_TRUE(m == sheets().drawn(n)) << n;
    }
    // patrol barrels in order: 265 points up-left, 268 straight up, 271 right
    EXPECT_LT(box_of(sheets().solid(265)).x0, 3);
    EXPECT_GT(box_of(sheets().solid(271)).x1, 12);
    EXPECT_LE(box_of(sheets().solid(268)).y0, 1);
    // the hunter's dome sits two pixels higher, on (x, y - 2)
    EXPECT_TRUE(sheets().solid(460).on[9][8]);
}

TEST(DoorCells, EachHalfBlocksAllSixteenColumns) {
    ASSERT_TRUE(sheets().loaded());
    for (int n : {113, 114}) {
        CellBits m = sheets().solid(n);
        for (int x = 0; x < 16; x++) {
            int thick = 0;
            for (int y = 0; y < 16; y++) thick += m.on[y][x];
            EXPECT_GE(thick, 4) << n << " column " << x;
        }
    }
}

// A press counts only within 8 pixels of the switch's cell centre, so the
// plate's face stands 6 to 8 pixels from the cell's outer edge, and the
// plate reaches back to the wall it is mounted on.
TEST(SwitchCells, PlateFaceSitsAboutHalfACellFromItsWall) {
    ASSERT_TRUE(sheets().loaded());
    for (int row : {116, 136, 156}) {
        for (int k = 0; k < 4; k++) {
            SCOPED_TRACE("switch " + std::to_string(row + k));
            CellBits m = sheets().solid(row + k);
            Box b = box_of(m);
            switch (k) {
                case 0: EXPECT_GE(b.y0, 6); EXPECT_LE(b.y0, 8); EXPECT_EQ(b.y1, 15); break;  // floor
                case 1: EXPECT_GE(b.y1, 7); EXPECT_LE(b.y1, 9); EXPECT_EQ(b.y0, 0); break;   // ceiling
                case 2: EXPECT_GE(b.x1, 7); EXPECT_LE(b.x1, 9); EXPECT_EQ(b.x0, 0); break;   // left wall
                case 3: EXPECT_GE(b.x0, 6); EXPECT_LE(b.x0, 8); EXPECT_EQ(b.x1, 15); break;  // right wall
            }
        }
    }
}

// The ship refuels while its point is in the 32x32 square from cell 132 and
// its body reaches 8 pixels below the point: only a low pad may be solid.
TEST(FuelStationCells, ZoneIsOpenAboveALowPad) {
    ASSERT_TRUE(sheets().loaded());
    for (int n : {134, 135}) {
        CellBits m = sheets().solid(n);
        Box b = box_of(m);
        EXPECT_GE(b.y0, 11) << n;
        EXPECT_EQ(b.y1, 15) << n;
        for (int x = 0; x < 16; x++) EXPECT_TRUE(m.on[15][x]) << n << ": the pad is a floor";
    }
}
