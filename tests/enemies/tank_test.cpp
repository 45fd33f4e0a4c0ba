// SPDX-License-Identifier: GPL-3.0-or-later
// Tanks: settling, tilt, driving, aiming and the firing rhythm of patrol and
// hunter tanks, and tank types the map file should not contain.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy.h"

namespace {

constexpr int TX = 400;
constexpr int TY = 300;

Enemy make_tank(int type) {
    Enemy t;
    t.kind = ENEMY_TANK;
    t.x = TX;
    t.y = TY;
    t.hit_points = TANK_HIT_POINTS;
    t.state = 1;
    t.fire_clock = 0;
    t.tank_type = type;
    t.tilt = 0;
    t.aim = 90;
    return t;
}

struct Probe {
    int ground_left = 0;
    int ground_right = 0;
    bool wall_left = false;
    bool wall_right = false;
};

// One frame with the ship at (sx, sy) moving with (vx, vy).
void run(Enemy& t, int sx, int sy, const Probe& p, List<Enemy>& fired, int vx = 0, int vy = 0) {
    ASSERT_TRUE(t.tank_cycle(sx, sy, vx, vy, p.ground_left, p.ground_right, p.wall_left,
                             p.wall_right, fired, nullptr));
}

// A ship far out of range, level with the tank.
constexpr int FAR_X = TX + 2000;

}  // namespace

TEST(EnemyTank, SettlesOntoTheGroundAndDrivesOnlyWhenStanding) {
    struct Case {
        int left, right;
        int dy;       // per frame
        bool drives;  // in the fourth frame
    };
    const Case cases[] = {
        {19, 19, 1, false},   // nothing below: falls
        {3, 3, 1, false},
        {2, 2, 1, false},
        {1, 1, 1, true},      // lands in this frame and drives in it
        {1, 0, 0, true},      // integer halving: the left probe floats a pixel
        {0, -1, 0, true},
        {0, 0, 0, true},
        {-1, -1, -1, true},
        {-2, -2, -1, false},  // sunk in: rises
        {-13, -13, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ground " << c.left << ", " << c.right);
        for (int type : {0, 3}) {
            Enemy t = make_tank(type);
            List<Enemy> fired;
            Probe p;
            p.ground_left = c.left;
            p.ground_right = c.right;
            for (int frame = 1; frame <= 4; frame++) {
                // The ship stands far right, so the hunter wants to drive too.
                run(t, FAR_X, TY, p, fired);
                EXPECT_EQ(t.y, TY + frame * c.dy);
                EXPECT_EQ(t.x, frame == 4 && c.drives ? TX + 1 : TX);
            }
            EXPECT_EQ(t.state, type == 0 ? 1 : (c.drives ? 2 : 1));
        }
    }
}

TEST(EnemyTank, TiltFollowsTheSlopeByAtMostTwoDegreesAFrame) {
    Enemy t = make_tank(0);
    List<Enemy> fired;
    Probe p;
    p.ground_left = 0;
    p.ground_right = 4;  // atan(4 / 16) = 14.04 degrees, right end lower
    for (int frame = 1; frame <= 10; frame++) {
        run(t, FAR_X, TY, p, fired);
        EXPECT_EQ(t.tilt, std::min(2 * frame, 14)) << "frame " << frame;
    }
    // Two degrees or less is taken at once.
    t.tilt = 12;
    run(t, FAR_X, TY, p, fired);
    EXPECT_EQ(t.tilt, 14);
    t.tilt = 16;
    run(t, FAR_X, TY, p, fired);
    EXPECT_EQ(t.tilt, 14);
    // Level ground again: back down by 2 per frame.
    p.ground_right = 0;
    for (int expected : {12, 10, 8}) {
        run(t, FAR_X, TY, p, fired);
        EXPECT_EQ(t.tilt, expected);
    }
}

TEST(EnemyTank, TiltSettlesOnTheTruncatedSlopeAngle) {
    struct Case {
        int difference, degrees;  // atan(d / 16), truncated
    };
    const Case cases[] = {{1, 3}, {2, 7}, {4, 14}, {8, 26}, {16, 45}, {32, 63}};
    for (const Case& c : cases) {
        for (int sign : {1, -1}) {
            Enemy t = make_tank(1);
            List<Enemy> fired;
            Probe p;
            // Lower on the right tilts positive.
            p.ground_left = sign > 0 ? -13 : -13 + c.difference;
            p.ground_right = sign > 0 ? -13 + c.difference : -13;
            for (int frame = 0; frame < 40; frame++) run(t, FAR_X, TY, p, fired);
            EXPECT_EQ(t.tilt, sign * c.degrees) << "difference " << c.difference;
        }
    }
}

TEST(EnemyTank, PatrolTurnsAtAWallAndMovesOffInTheSameFrame) {
    struct Case {
        int heading;
        bool wall_left, wall_right;
        int new_heading, dx;
    };
    const Case cases[] = {
        {1, false, false, 1, 1},   {1, false, true, -1, -1}, {1, true, false, 1, 1},
        {-1, false, false, -1, -1}, {-1, true, false, 1, 1},  {-1, false, true, -1, -1},
    };
    for (const Case& c : cases) {
        Enemy t = make_tank(2);
        t.state = c.heading;
        t.fire_clock = 3;  // drives in the next frame
        List<Enemy> fired;
        Probe p;
        p.wall_left = c.wall_left;
        p.wall_right = c.wall_right;
        run(t, FAR_X, TY, p, fired);
        EXPECT_EQ(t.state, c.new_heading) << "heading " << c.heading;
        EXPECT_EQ(t.x, TX + c.dx) << "heading " << c.heading;
    }
}

TEST(EnemyTank, DrivesOnePixelEveryFourthFrame) {
    Enemy t = make_tank(0);
    List<Enemy> fired;
    Probe flat;
    for (int frame = 1; frame <= 40; frame++) {
        run(t, FAR_X, TY, flat, fired);
        EXPECT_EQ(t.x, TX + frame / 4);
    }
}

TEST(EnemyTank, HunterDrivesTowardTheShipOutsideA32PixelDeadZone) {
    struct Case {
        int ship_dx;  // ship x minus tank x
        bool wall_left, wall_right;
        int start_phase;
        int dx, phase;
    };
    const Case cases[] = {
        {33, false, false, 1, 1, 2},   {32, false, false, 1, 0, 1},
        {-33, false, false, 1, -1, 0}, {-32, false, false, 1, 0, 1},
        {0, false, false, 1, 0, 1},    {33, false, true, 1, 0, 1},
        {-33, true, false, 1, 0, 1},   {-33, false, false, 0, -1, 255},  // the phase wraps
    };
    for (const Case& c : cases) {
        Enemy t = make_tank(3);
        t.state = c.start_phase;
        t.fire_clock = 3;
        List<Enemy> fired;
        Probe p;
        p.wall_left = c.wall_left;
        p.wall_right = c.wall_right;
        run(t, TX + c.ship_dx, TY - 50, p, fired);
        EXPECT_EQ(t.x, TX + c.dx) << "ship dx " << c.ship_dx;
        EXPECT_EQ(t.state, c.phase) << "ship dx " << c.ship_dx;
    }
}

TEST(EnemyTank, HunterBarrelStaysInTheUpperHalfAndHoldsZeroForATargetStraightRight) {
    struct Case {
        int ship_dx, ship_dy;
        int settled;
    };
    const Case cases[] = {
        {100, 0, 0},     // n = 360 turns the barrel down through 0, then it holds
        {-100, 0, 180},
        {0, -100, 90},
        {0, 100, 0},     // straight below: the barrel is forced level
        {100, -100, 45},
        {-100, -100, 135},
    };
    for (const Case& c : cases) {
        Enemy t = make_tank(3);
        List<Enemy> fired;
        Probe p;
        p.wall_left = p.wall_right = true;  // keep it in place
        for (int frame = 0; frame < 200; frame++) {
            run(t, TX + c.ship_dx, TY + c.ship_dy, p, fired);
            ASSERT_GE(t.aim, 0);
            ASSERT_LE(t.aim, 180);
        }
        EXPECT_EQ(t.aim, c.settled) << "ship (" << c.ship_dx << ", " << c.ship_dy << ")";
    }
}

TEST(EnemyTank, HunterLeadsAMovingShipButAtMostAQuarterTurn) {
    // A ship up and to the left crossing over the tank at 3 pixels a frame:
    // the search leads it far to the right, more than a quarter turn from
    // the direct line, so the target is held a quarter turn ahead of it.
    const int dx = -120, dy = -40, vx = 3 * 512, vy = 0;
    Enemy t = make_tank(3);
    List<Enemy> fired;
    Probe p;
    p.wall_left = p.wall_right = true;
    for (int frame = 0; frame < 200; frame++) {
        run(t, TX + dx, TY + dy, p, fired, vx, vy);
        ASSERT_GE(t.aim, 0);
        ASSERT_LE(t.aim, 180);
    }
    float raw = lead_angle_search(dx, dy, vx, vy, 3.5779243f, 6.0213847f);
    double direct = std::atan2((double)dy, (double)dx) + 2 * 3.141592;
    ASSERT_GT(raw - direct, 1.570796);
    // Screen sense to the barrel's mathematical sense: 360 minus the angle.
    int limited = 360 - (int)((direct + 1.570796) * 180 / 3.141592);
    int unlimited = 360 - (int)(raw * 180 / 3.141592);
    EXPECT_EQ(t.aim, limited);
    EXPECT_NE(t.aim, unlimited);
}

TEST(EnemyTank, PatrolFiresEvery128FramesAlongTheExactLineToTheShip) {
    Enemy t = make_tank(0);
    List<Enemy> fired;
    Probe flat;
    const int sx = TX, sy = TY - 100;
    for (int frame = 1; frame <= 256; frame++) {
        int before = fired.length();
        run(t, sx, sy, flat, fired);
        bool shot = fired.length() > before;
        EXPECT_EQ(shot, frame % 128 == 0) << "frame " << frame;
        if (!shot) continue;
        EXPECT_EQ(t.fire_clock, 0);
        const Enemy& b = *fired.at(fired.length() - 1);
        // It has driven right meanwhile; the shot follows the full-precision
        // angle, not the whole-degree aim it shows.
        double a = std::atan2((double)(t.y - sy), (double)(sx - t.x));
        EXPECT_EQ(t.aim, (int)(a * 180 / 3.141592));
        EXPECT_EQ(b.vx, (int)(std::cos(a) * 512.0));
        EXPECT_EQ(b.vy, -(int)(std::sin(a) * 512.0));
        EXPECT_NE(b.vx, (int)(std::cos(t.aim * 3.141592 / 180) * 512.0));
        EXPECT_EQ(b.x, t.x * 512 + 6 * b.vx);
        EXPECT_EQ(b.y, t.y * 512 + 6 * b.vy);
        EXPECT_EQ(b.state, 8);
    }
    EXPECT_EQ(fired.length(), 2);
}

TEST(EnemyTank, HunterFiresEvery96FramesWhereItsBarrelPoints) {
    Enemy t = make_tank(3);
    List<Enemy> fired;
    Probe p;
    p.wall_left = p.wall_right = true;
    for (int frame = 1; frame <= 192; frame++) {
        int before = fired.length();
        run(t, TX, TY - 100, p, fired);
        EXPECT_EQ(fired.length() > before, frame % 96 == 0) << "frame " << frame;
    }
    ASSERT_EQ(fired.length(), 2);
    // Straight up: cos is a hair above 0, sin a hair below 1.
    EXPECT_EQ(fired.at(0)->vx, 0);
    EXPECT_EQ(fired.at(0)->vy, -511);
    EXPECT_EQ(fired.at(0)->x, TX * 512);
    EXPECT_EQ(fired.at(0)->y, TY * 512 - 12 * 511);

    // A barrel still turning fires where it points, not at the ship.
    Enemy lagging = make_tank(3);
    lagging.fire_clock = 90;
    List<Enemy> shot;
    for (int frame = 0; frame < 6; frame++) run(lagging, TX - 87, TY - 50, p, shot);
    ASSERT_EQ(shot.length(), 1);
    EXPECT_EQ(lagging.aim, 102);
    EXPECT_EQ(shot.at(0)->vx, -106);  // cos 102 degrees x 512 = -106.45
    EXPECT_EQ(shot.at(0)->vy, -500);  // sin 102 degrees x 512 = 500.81
}

TEST(EnemyTank, NoShotOutsideTheUpperArcOrRangeButTheCountRestarts) {
    struct Case {
        int ship_dx, ship_dy;
    };
    // Below, nearly level on either side, and above but out of range.
    const Case cases[] = {{0, 100}, {100, -10}, {-100, -5}, {0, -174}};
    for (const Case& c : cases) {
        Enemy t = make_tank(1);
        List<Enemy> fired;
        Probe p;
        p.wall_left = p.wall_right = true;
        for (int frame = 1; frame <= 128; frame++) {
            run(t, t.x + c.ship_dx, TY + c.ship_dy, p, fired);
        }
        EXPECT_TRUE(fired.is_empty()) << "ship (" << c.ship_dx << ", " << c.ship_dy << ")";
        EXPECT_EQ(t.fire_clock, 0);
    }
}

TEST(EnemyTank, TypesOutsideZeroToThreeHuntButNeverFire) {
    for (int type : {4, 7, -1, -1000, 1 << 30}) {
        Enemy t = make_tank(type);
        List<Enemy> fired;
        Probe flat;
        for (int frame = 1; frame <= 1000; frame++) {
            // A ship above and ahead: it drives toward it like the hunter.
            run(t, TX + 60, TY - 80, flat, fired);
            ASSERT_GE(t.aim, 0);
            ASSERT_LE(t.aim, 180);
        }
        EXPECT_TRUE(fired.is_empty()) << "type " << type;
        EXPECT_EQ(t.x, TX + 60 - 32);  // stopped at the edge of the dead zone
        EXPECT_EQ(t.fire_clock, 1000);
    }
}
