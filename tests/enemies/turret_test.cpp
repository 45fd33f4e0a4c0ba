// SPDX-License-Identifier: GPL-3.0-or-later
// Turrets and smart turrets: arcs, the fire clock, range, barrel turning and
// the limited lead.
#include <gtest/gtest.h>

#include <cmath>

#include "enemies/enemy.h"
#include "enemies/turret_arc.h"

namespace {

constexpr int TX = 200;  // the turret's cell; its centre is (208, 208)
constexpr int TY = 200;
constexpr int CENTRE_X = TX + 8;
constexpr int CENTRE_Y = TY + 8;

Enemy make_turret(int kind, int direction, int seed) {
    Enemy t;
    t.kind = kind;
    t.x = TX;
    t.y = TY;
    t.direction = direction;
    t.hit_points = TURRET_HIT_POINTS;
    t.state = seed;
    t.aim = 0;
    return t;
}

// Whole screen degrees of the direction from the centre to (dx, dy), worked
// out independently in double precision with the game's pi.
int screen_degrees(int dx, int dy) {
    double t = std::atan2((double)dy, (double)dx);
    int d = (int)(t * 180.0 / 3.141592);
    return d < 0 ? d + 360 : d;
}

}  // namespace

TEST(EnemyTurretArc, ClampingTableOfEveryMounting) {
    struct Case {
        int direction, aim, clamped;
    };
    const Case cases[] = {
        // Floor: 205..345, split at 90 (straight down).
        {0, 205, 205}, {0, 345, 345}, {0, 270, 270}, {0, 346, 345}, {0, 359, 345},
        {0, 0, 345},   {0, 89, 345},  {0, 90, 205},  {0, 150, 205}, {0, 204, 205},
        // Ceiling: 15..175, split at 270.
        {1, 15, 15},   {1, 175, 175}, {1, 90, 90},   {1, 14, 15},   {1, 0, 15},
        {1, 269, 175}, {1, 270, 15},  {1, 359, 15},  {1, 176, 175}, {1, 200, 175},
        // Left wall: 285..359 and 0..75, split at 180.
        {2, 0, 0},     {2, 75, 75},   {2, 285, 285}, {2, 359, 359}, {2, 76, 75},
        {2, 179, 75},  {2, 180, 285}, {2, 284, 285},
        // Right wall: 105..255, split at 0.
        {3, 105, 105}, {3, 255, 255}, {3, 180, 180}, {3, 104, 105}, {3, 0, 105},
        {3, 359, 255}, {3, 256, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(clamp_turret_aim(c.aim, c.direction), c.clamped)
            << "direction " << c.direction << " aim " << c.aim;
    }
}

TEST(EnemyTurret, AimsAtTheShipWithinItsArcAndFiresOnlyWhenInside) {
    // (dx, dy) from the turret centre; the floor turret's wanted angles at
    // the two ends of its arc are exactly 205 and 345 in the first and third
    // rows and one degree outside in the second and fourth.
    struct Case {
        int direction, dx, dy;
        int wanted, aim;
        bool fires;
    };
    const Case cases[] = {
        {0, -100, -46, 205, 205, true},   // 155.3 degrees up-left
        {0, -100, -43, 204, 205, false},
        {0, 100, -27, 345, 345, true},    // 15.1 degrees up-right
        {0, 100, -26, 346, 345, false},
        {0, 0, 100, 90, 205, false},      // straight below a floor turret
        {0, 50, 10, 11, 345, false},
        {1, 0, 100, 90, 90, true},        // straight below a ceiling turret
        {1, 0, -100, 270, 15, false},
        {2, 100, 0, 0, 0, true},
        {2, -100, 10, 174, 75, false},
        {3, -100, 0, 180, 180, true},
        {3, 100, 1, 0, 105, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " ship at (" << c.dx
                                        << ", " << c.dy << ")");
        ASSERT_EQ(screen_degrees(c.dx, c.dy), c.wanted);
        Enemy t = make_turret(ENEMY_TURRET, c.direction, 127);
        List<Enemy> fired;
        ASSERT_TRUE(t.turret_cycle(CENTRE_X + c.dx, CENTRE_Y + c.dy, fired, nullptr));
        EXPECT_EQ(t.aim, c.aim);
        EXPECT_EQ(fired.length(), c.fires ? 1 : 0);
        EXPECT_EQ(t.state, 0);  // the clock restarts whether or not it fired
    }
}

TEST(EnemyTurret, SeedSetsTheFrameOfTheFirstTestThenEvery128Frames) {
    for (int seed : {127, 100, 0}) {
        Enemy t = make_turret(ENEMY_TURRET, 0, seed);
        List<Enemy> fired;
        int first = 128 - seed;  // 1-based frame of the first firing test
        for (int frame = 1; frame <= first + 2 * 128; frame++) {
            int before = fired.length();
            t.turret_cycle(CENTRE_X, CENTRE_Y - 100, fired, nullptr);
            bool shot = fired.length() > before;
            EXPECT_EQ(shot, frame >= first && (frame - first) % 128 == 0)
                << "seed " << seed << " frame " << frame;
        }
    }
}

TEST(EnemyTurret, BulletStartsEightPixelsOutAlongTheTruncatedLineOfFire) {
    Enemy t = make_turret(ENEMY_TURRET, 0, 127);
    List<Enemy> fired;
    t.turret_cycle(CENTRE_X, CENTRE_Y - 100, fired, nullptr);
    ASSERT_EQ(fired.length(), 1);
    const Enemy& b = *fired.at(0);
    // Straight up: the single-precision angle overshoots -pi/2, so the sine
    // comes out a hair short of -1 and truncates to -511, the cosine to 0.
    EXPECT_EQ(b.vx, 0);
    EXPECT_EQ(b.vy, -511);
    EXPECT_EQ(b.x, CENTRE_X * 512);
    EXPECT_EQ(b.y, CENTRE_Y * 512 - 8 * 511);
    EXPECT_EQ(b.state, 8);
    EXPECT_EQ(b.sprite, 344);

    // A diagonal shot: both parts truncated toward zero.
    Enemy d = make_turret(ENEMY_TURRET, 1, 127);
    List<Enemy> fired2;
    d.turret_cycle(CENTRE_X - 60, CENTRE_Y + 60, fired2, nullptr);
    ASSERT_EQ(fired2.length(), 1);
    EXPECT_EQ(fired2.at(0)->vx, -362);  // -cos(45 deg) * 512 = -362.04
    EXPECT_EQ(fired2.at(0)->vy, 362);
    EXPECT_EQ(fired2.at(0)->x, CENTRE_X * 512 - 8 * 362);
}

TEST(EnemyTurret, FiresOnlyWithinRange30000) {
    struct Case {
        int dy;
        bool fires;
    };
    // 173^2 = 29929 is inside, 174^2 = 30276 is not.
    for (Case c : {Case{-100, true}, Case{-173, true}, Case{-174, false}, Case{-300, false}}) {
        for (int kind : {ENEMY_TURRET, ENEMY_SMART_TURRET}) {
            Enemy t = make_turret(kind, 0, 127);
            t.aim = 270;  // a smart turret already pointing up
            List<Enemy> fired;
            if (kind == ENEMY_TURRET) {
                t.turret_cycle(CENTRE_X, CENTRE_Y + c.dy, fired, nullptr);
            } else {
                t.smart_turret_cycle(CENTRE_X, CENTRE_Y + c.dy, 0, 0, fired, nullptr);
            }
            EXPECT_EQ(fired.length(), c.fires ? 1 : 0) << "kind " << kind << " dy " << c.dy;
        }
    }
}

TEST(EnemyTurret, DestroyedTurretsAskForRemoval) {
    for (int kind : {ENEMY_TURRET, ENEMY_SMART_TURRET}) {
        Enemy t = make_turret(kind, 0, -1);
        List<Enemy> fired;
        bool keep = kind == ENEMY_TURRET
                        ? t.turret_cycle(CENTRE_X, CENTRE_Y - 50, fired, nullptr)
                        : t.smart_turret_cycle(CENTRE_X, CENTRE_Y - 50, 0, 0, fired, nullptr);
        EXPECT_FALSE(keep);
        EXPECT_TRUE(fired.is_empty());
    }
}

TEST(EnemySmartTurret, BarrelTurnsTwoDegreesAFrameAndStopsOnTheTarget) {
    // Left-wall turret, ship at rest 45 degrees down-right.
    Enemy t = make_turret(ENEMY_SMART_TURRET, 2, 0);
    List<Enemy> fired;
    for (int frame = 1; frame <= 40; frame++) {
        t.smart_turret_cycle(CENTRE_X + 80, CENTRE_Y + 80, 0, 0, fired, nullptr);
        EXPECT_EQ(t.aim, std::min(2 * frame, 45)) << "frame " << frame;
    }
    // Turning down the short way across 0.
    t.aim = 10;
    t.smart_turret_cycle(CENTRE_X + 80, CENTRE_Y - 30, 0, 0, fired, nullptr);  // 340 wanted
    EXPECT_EQ(t.aim, 8);
    // An exact half turn turns down too, and the clamp keeps it in the arc.
    Enemy c = make_turret(ENEMY_SMART_TURRET, 1, 0);
    c.aim = 90;
    c.smart_turret_cycle(CENTRE_X, CENTRE_Y - 80, 0, 0, fired, nullptr);  // 270 wanted
    EXPECT_EQ(c.aim, 88);
    EXPECT_TRUE(fired.is_empty());
}

TEST(EnemySmartTurret, FiresAtTheNextTestOnlyOnceTheBarrelHasArrived) {
    Enemy late = make_turret(ENEMY_SMART_TURRET, 2, 127);
    List<Enemy> fired;
    late.smart_turret_cycle(CENTRE_X + 80, CENTRE_Y + 80, 0, 0, fired, nullptr);
    EXPECT_TRUE(fired.is_empty());  // tested in frame 1 with the barrel at 2
    EXPECT_EQ(late.state, 0);

    Enemy ready = make_turret(ENEMY_SMART_TURRET, 2, 0);
    for (int frame = 1; frame <= 128; frame++) {
        ready.smart_turret_cycle(CENTRE_X + 80, CENTRE_Y + 80, 0, 0, fired, nullptr);
        EXPECT_EQ(fired.length(), frame == 128 ? 1 : 0);
    }
    ASSERT_EQ(fired.length(), 1);
    EXPECT_EQ(fired.at(0)->vx, 362);
    EXPECT_EQ(fired.at(0)->vy, 362);
}

TEST(EnemySmartTurret, NeverFiresAtATargetOutsideItsArc) {
    // Straight below a floor turret: the barrel is held at the end of the arc
    // and never equals the target.
    for (int vx : {0, 300}) {
        Enemy t = make_turret(ENEMY_SMART_TURRET, 0, 0);
        List<Enemy> fired;
        for (int frame = 0; frame < 1000; frame++) {
            t.smart_turret_cycle(CENTRE_X + 5, CENTRE_Y + 60, vx, 0, fired, nullptr);
            ASSERT_GE(t.aim, 205);
            ASSERT_LE(t.aim, 345);
        }
        EXPECT_TRUE(fired.is_empty()) << "vx " << vx;
    }
}

TEST(EnemySmartTurret, LeadIsLimitedToOneRadianFromTheDirectLine) {
    // Ship right of a floor turret, nearly level, racing away to the right
    // at 5 pixels a frame: a bullet cannot catch it, and the nearest miss of
    // the search points almost straight up, more than a radian from the
    // direct line.
    const int dx = 100, dy = -10, vx = 5 * 512, vy = 0;
    const AngleRange range = turret_search_range(0);
    const float raw = lead_angle_search(dx, dy, vx, vy, range.from, range.to);
    const double direct = std::atan2((double)dy, (double)dx) + 2 * 3.141592;
    ASSERT_GT(direct - raw, 1.0);

    const int limited = (int)((direct - 1.0) * 180.0 / 3.141592);  // 296
    Enemy t = make_turret(ENEMY_SMART_TURRET, 0, 0);
    List<Enemy> fired;
    for (int frame = 0; frame < 127; frame++) {
        t.smart_turret_cycle(CENTRE_X + dx, CENTRE_Y + dy, vx, vy, fired, nullptr);
    }
    EXPECT_EQ(t.aim, limited);
    t.smart_turret_cycle(CENTRE_X + dx, CENTRE_Y + dy, vx, vy, fired, nullptr);
    ASSERT_EQ(fired.length(), 1);
    // It fires along the limited lead, up and to the right.
    const double f = direct - 1.0;
    EXPECT_NEAR(fired.at(0)->vx, std::cos(f) * 512.0, 1.0);
    EXPECT_NEAR(fired.at(0)->vy, std::sin(f) * 512.0, 1.0);
}
