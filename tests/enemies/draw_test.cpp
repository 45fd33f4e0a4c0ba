// SPDX-License-Identifier: GPL-3.0-or-later
// Where bullets, bursts, turrets, tanks and wrecks land on the screen, drawn
// from a sheet whose every cell is a block of its own colour.
#include <gtest/gtest.h>

#include "enemies/enemy.h"
#include "tile_sheet_fixture.h"

namespace {

constexpr int CAM_X = 40;
constexpr int CAM_Y = 30;

// Every drawn pixel lies inside [left, left + w) x [top, top + h).
void expect_inside(const Canvas& c, int left, int top, int w, int h) {
    int l, t, r, b;
    ASSERT_TRUE(c.drawn_box(l, t, r, b));
    EXPECT_GE(l, left);
    EXPECT_GE(t, top);
    EXPECT_LT(r, left + w);
    EXPECT_LT(b, top + h);
}

Enemy make_bullet(int x, int y, int state) {
    Enemy b;
    b.kind = ENEMY_BULLET;
    b.x = x;
    b.y = y;
    b.state = state;
    b.sprite = ENEMY_BULLET_SPRITE;
    return b;
}

}  // namespace

TEST(EnemyDraw, BulletIsCentredOnItsPositionWithBurstFramesByState) {
    struct Case {
        int state, tile;
    };
    const Case cases[] = {{12, 344}, {0, 344},   {-1, 243},  {-7, 243},  {-8, 244},
                          {-15, 244}, {-16, 245}, {-24, 246}, {-32, 247}, {-39, 247}};
    TileSheet sheet;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state);
        Canvas canvas;
        // Pixel (100, 60), the sub-pixel part truncated away.
        Enemy b = make_bullet(100 * 512 + 511, 60 * 512 + 300, c.state);
        b.bullet_draw(canvas.surface, sheet.tiles, CAM_X, CAM_Y);
        int l, t, r, bottom;
        ASSERT_TRUE(canvas.drawn_box(l, t, r, bottom));
        EXPECT_EQ(l, 100 - CAM_X - 8);
        EXPECT_EQ(t, 60 - CAM_Y - 8);
        EXPECT_EQ(r, l + 15);
        EXPECT_EQ(bottom, t + 15);
        EXPECT_EQ(canvas.at(l, t), c.tile);
    }
}

TEST(EnemyDraw, ShotDownBurstHangsFromItsPositionByItsTopLeft) {
    struct Case {
        int state, tile;
    };
    const Case cases[] = {{0, 240},  {7, 240},  {8, 241},  {16, 260},
                          {24, 261}, {32, 280}, {40, 281}, {47, 281}};
    TileSheet sheet;
    for (const Case& c : cases) {
        Canvas canvas;
        Enemy burst;
        burst.kind = ENEMY_BULLET_BURST;
        burst.x = 100;  // made from a bullet at (100 * 512 + 511, 20 * 512)
        burst.y = 20;
        burst.state = c.state;
        burst.burst_draw(canvas.surface, sheet.tiles, 0, 0);
        expect_inside(canvas, 100, 20, 16, 16);
        EXPECT_EQ(canvas.at(100, 20), c.tile) << "state " << c.state;
        EXPECT_EQ(canvas.at(115, 35), c.tile) << "state " << c.state;
    }
    Canvas after;
    Enemy done;
    done.kind = ENEMY_BULLET_BURST;
    done.x = 100;
    done.y = 20;
    done.state = 48;
    done.burst_draw(after.surface, sheet.tiles, 0, 0);
    int l, t, r, b;
    EXPECT_FALSE(after.drawn_box(l, t, r, b));
}

TEST(EnemyDraw, PositionsFarOutsideTheViewDrawNothing) {
    // 65536 pixels away a 16-bit screen coordinate would wrap into the view.
    TileSheet sheet;
    Canvas canvas;
    int l, t, r, b;
    Enemy bullet = make_bullet((65536 + 100) * 512, 60 * 512, 0);
    bullet.bullet_draw(canvas.surface, sheet.tiles, 0, 0);
    Enemy burst;
    burst.kind = ENEMY_BULLET_BURST;
    burst.x = 100;
    burst.y = 65536 + 20;
    burst.burst_draw(canvas.surface, sheet.tiles, 0, 0);
    Enemy turret;
    turret.kind = ENEMY_TURRET;
    turret.x = -65536 + 100;
    turret.y = 100;
    turret.turret_draw(canvas.surface, sheet.tiles, 154, 0, 0);
    Enemy tank;
    tank.kind = ENEMY_TANK;
    tank.x = 65536 + 160;
    tank.y = 120;
    tank.tank_draw(canvas.surface, sheet.tiles, 0, 0);
    tank.wreck_draw(canvas.surface, sheet.tiles, 0, 0);
    EXPECT_FALSE(canvas.drawn_box(l, t, r, b));
}

TEST(EnemyDraw, TurretIsItsBaseOverABarrelTurnedByAim) {
    struct Case {
        int aim;
        int min_x, max_x, min_y, max_y;  // where barrel pixels must show
    };
    // The turret's cell is drawn at (56, 50)..(71, 65), its centre (64, 58);
    // the 32x32 picture at (48, 42). The shrunken barrel reaches about 10
    // pixels out from the centre.
    const Case cases[] = {
        {0, 72, 76, 56, 61},    // right of the base
        {90, 61, 67, 66, 71},   // below it: aim grows clockwise on the screen
        {180, 51, 55, 55, 61},  // left
        {270, 61, 67, 44, 49},  // above
    };
    TileSheet sheet;
    sheet.make_barrel(254);
    sheet.make_barrel(334);
    for (int kind : {ENEMY_TURRET, ENEMY_SMART_TURRET}) {
        const int barrel = kind == ENEMY_TURRET ? 254 : 334;
        const int base = kind == ENEMY_TURRET ? 154 : 386;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "kind " << kind << " aim " << c.aim);
            Canvas canvas;
            Enemy t;
            t.kind = kind;
            t.x = 96;
            t.y = 80;
            t.state = 5;
            t.aim = c.aim;
            if (kind == ENEMY_TURRET) {
                t.turret_draw(canvas.surface, sheet.tiles, base, CAM_X, CAM_Y);
            } else {
                t.smart_turret_draw(canvas.surface, sheet.tiles, base, CAM_X, CAM_Y);
            }
            expect_inside(canvas, 48, 42, 32, 32);
            // The base covers its whole cell, over the barrel's inner end.
            EXPECT_EQ(canvas.at(56, 50), base);
            EXPECT_EQ(canvas.at(71, 65), base);
            int barrel_pixels = 0, misplaced = 0;
            for (int y = 0; y < 240; y++) {
                for (int x = 0; x < 320; x++) {
                    if (canvas.at(x, y) != barrel) continue;
                    barrel_pixels++;
                    if (x < c.min_x || x > c.max_x || y < c.min_y || y > c.max_y) misplaced++;
                }
            }
            EXPECT_GT(barrel_pixels, 3);
            EXPECT_EQ(misplaced, 0);
        }
    }
}

TEST(EnemyDraw, DestroyedTurretDrawsNothingAndAnOddBaseTileIsSkipped) {
    TileSheet sheet;
    int l, t, r, b;
    for (int kind : {ENEMY_TURRET, ENEMY_SMART_TURRET}) {
        Canvas canvas;
        Enemy turret;
        turret.kind = kind;
        turret.x = 96;
        turret.y = 80;
        turret.state = -1;
        turret.turret_draw(canvas.surface, sheet.tiles, 154, 0, 0);
        turret.smart_turret_draw(canvas.surface, sheet.tiles, 386, 0, 0);
        EXPECT_FALSE(canvas.drawn_box(l, t, r, b));
    }
    // A cell that no longer holds a base tile: the barrel alone.
    for (int base : {-1, 500, 100000}) {
        Canvas canvas;
        Enemy turret;
        turret.kind = ENEMY_TURRET;
        turret.x = 96;
        turret.y = 80;
        turret.turret_draw(canvas.surface, sheet.tiles, base, 0, 0);
        int x, y;
        EXPECT_TRUE(canvas.find(254, x, y));
        expect_inside(canvas, 88, 72, 32, 32);
    }
}

namespace {

// A tank at (160, 120) seen from the camera: its 48x48 picture covers
// (96, 74)..(143, 121), the untilted hull (104, 90)..(135, 105), the pivot is
// at (120, 90).
Enemy make_tank(int type) {
    Enemy t;
    t.kind = ENEMY_TANK;
    t.x = 160;
    t.y = 120;
    t.hit_points = TANK_HIT_POINTS;
    t.state = 1;
    t.tank_type = type;
    t.aim = 90;
    return t;
}

}  // namespace

TEST(EnemyDraw, PatrolTankHullTracksAndDome) {
    struct Case {
        int type, fire_clock;
        int left, right, dome;
    };
    const Case cases[] = {
        {0, 0, 284, 285, 262},  {0, 8, 282, 283, 262},  {1, 7, 288, 289, 263},
        {1, 15, 286, 287, 263}, {2, 16, 292, 293, 264}, {2, 24, 290, 291, 264},
    };
    TileSheet sheet;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " clock " << c.fire_clock);
        Canvas canvas;
        Enemy t = make_tank(c.type);
        t.fire_clock = c.fire_clock;
        t.tank_draw(canvas.surface, sheet.tiles, CAM_X, CAM_Y);
        expect_inside(canvas, 96, 74, 48, 48);
        EXPECT_EQ(canvas.at(106, 95), c.left);
        EXPECT_EQ(canvas.at(133, 95), c.right);
        // The dome shows above the hull; the hull covers its lower half.
        EXPECT_EQ(canvas.at(115, 84), c.dome);
        EXPECT_EQ(canvas.at(115, 93), c.left);
    }
}

TEST(EnemyDraw, PatrolBarrelPictureChosenByAim) {
    struct Case {
        int aim, tile;
    };
    const Case cases[] = {{-90, 271}, {36, 271},  {37, 270},  {52, 270},  {53, 269},
                          {74, 269},  {75, 268},  {104, 268}, {105, 267}, {126, 267},
                          {127, 266}, {142, 266}, {143, 265}, {180, 265}};
    TileSheet sheet;
    sheet.clear_cell(262);  // see through the dome
    for (const Case& c : cases) {
        Canvas canvas;
        Enemy t = make_tank(0);
        t.aim = c.aim;
        t.tank_draw(canvas.surface, sheet.tiles, CAM_X, CAM_Y);
        EXPECT_EQ(canvas.at(115, 84), c.tile) << "aim " << c.aim;
    }
}

TEST(EnemyDraw, HunterLookAndEveryOtherTypeStayOnTheSheet) {
    struct Case {
        int type, state;
        int left, right;
    };
    const Case cases[] = {
        {3, 0, 461, 462},  {3, 1, 461, 462},   {3, 2, 463, 464}, {3, 5, 465, 466},
        {3, 7, 467, 468},  {3, 9, 461, 462},   {3, 255, 467, 468},
        {4, 2, 463, 464},  {-1, 2, 463, 464},  {1000, 0, 461, 462},
        {1 << 30, 6, 467, 468},
    };
    TileSheet sheet;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << c.state);
        Canvas canvas;
        Enemy t = make_tank(c.type);
        t.state = c.state;
        t.tank_draw(canvas.surface, sheet.tiles, CAM_X, CAM_Y);
        expect_inside(canvas, 96, 74, 48, 48);
        EXPECT_EQ(canvas.at(106, 95), c.left);
        EXPECT_EQ(canvas.at(133, 95), c.right);
        // The hunter's dome sits two pixels higher than a patrol dome.
        EXPECT_EQ(canvas.at(115, 81), 460);
    }
}

TEST(EnemyDraw, HunterBarrelIsTurnedCounterClockwiseByAim) {
    // The barrel pivots on (120, 90), the hull's top edge; only the part
    // above the hull shows.
    struct Case {
        int aim;
        int min_x, max_x, min_y;  // where its visible pixels must lie
    };
    const Case cases[] = {
        {45, 118, 135, 78},   // up and right
        {90, 116, 125, 76},   // straight up
        {180, 104, 121, 85},  // left, along the hull's top edge
    };
    TileSheet sheet;
    sheet.clear_cell(460);
    sheet.make_barrel(334);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "aim " << c.aim);
        Canvas canvas;
        Enemy t = make_tank(3);
        t.aim = c.aim;
        t.tank_draw(canvas.surface, sheet.tiles, CAM_X, CAM_Y);
        int barrel_pixels = 0, misplaced = 0;
        for (int y = 0; y < 240; y++) {
            for (int x = 0; x < 320; x++) {
                if (canvas.at(x, y) != 334) continue;
                barrel_pixels++;
                if (x < c.min_x || x > c.max_x || y < c.min_y || y > 89) misplaced++;
            }
        }
        EXPECT_GT(barrel_pixels, 8);
        EXPECT_EQ(misplaced, 0);
    }
}

TEST(EnemyDraw, PositiveTiltLowersTheHullsRightEnd) {
    TileSheet sheet;
    for (int tilt : {30, -30}) {
        Canvas canvas;
        Enemy t = make_tank(0);
        t.tilt = tilt;
        t.tank_draw(canvas.surface, sheet.tiles, CAM_X, CAM_Y);
        expect_inside(canvas, 96, 74, 48, 48);
        auto lowest = [&](int x) {
            int bottom = -1;
            for (int y = 0; y < 240; y++) {
                if (canvas.at(x, y) >= 282 && canvas.at(x, y) <= 293) bottom = y;
            }
            return bottom;
        };
        int left_end = lowest(108), right_end = lowest(131);
        ASSERT_GE(left_end, 0);
        ASSERT_GE(right_end, 0);
        if (tilt > 0) {
            EXPECT_GT(right_end, left_end + 8);
        } else {
            EXPECT_LT(right_end, left_end - 8);
        }
    }
}

TEST(EnemyDraw, WreckShowsItsExplosionBehindTheHullThenRests) {
    struct Case {
        int type, state;
        int tile;  // at the explosion probe; -1 nothing
    };
    const Case cases[] = {{0, 0, 248},  {0, 7, 248},  {0, 8, 249},  {0, 47, 253},
                          {0, 48, -1},  {2, 30, 251}, {3, 0, 248},  {3, 40, 253},
                          {3, 48, -1},  {5, 16, 250}};
    TileSheet sheet;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " state " << c.state);
        Canvas canvas;
        Enemy w = make_tank(c.type);
        w.kind = ENEMY_TANK_WRECK;
        w.state = c.state;
        w.fire_clock = 8;
        w.wreck_draw(canvas.surface, sheet.tiles, CAM_X, CAM_Y);
        expect_inside(canvas, 96, 74, 48, 48);
        const bool patrol = c.type >= 0 && c.type <= 2;
        // Patrol explosions start at row 82, the hunter's at row 80.
        EXPECT_EQ(canvas.at(115, patrol ? 82 : 80), c.tile);
        EXPECT_EQ(canvas.at(115, patrol ? 81 : 79), -1);
        // No turret on a wreck, and the hull keeps its track frame: patrol
        // by the clock it had, hunter by the explosion counter.
        int hull = patrol ? 282 + 4 * c.type : 461 + 2 * ((c.state / 2) % 4);
        EXPECT_EQ(canvas.at(106, 95), hull);
        int x, y;
        EXPECT_FALSE(canvas.find(patrol ? 262 + c.type : 460, x, y));
    }
}
