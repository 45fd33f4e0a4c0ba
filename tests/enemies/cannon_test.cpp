// SPDX-License-Identifier: GPL-3.0-or-later
// Fixed cannons of both kinds: firing bands, bullet start, reload rhythm.
#include <gtest/gtest.h>

#include "enemies/enemy.h"

namespace {

// Drives the two fixed cannon kinds one frame at a time against a ship position and checks when
// they shoot and what they shoot. One set of helpers builds a ready cannon and routes the call to
// the cycle method of its kind, so most tests run the same checks on both. Results are read from
// two places: the list that receives bullets and the cannon's state, which is 0 when ready,
// positive while reloading and negative once destroyed. Cannon and ship positions are whole
// pixels, while bullets are in 1/512 pixel.
constexpr int CX = 320;  // the cannon's cell, top-left pixel
constexpr int CY = 480;

Enemy make_cannon(int kind, int direction) {
    Enemy c;
    c.kind = kind;
    c.x = CX;
    c.y = CY;
    c.direction = direction;
    c.hit_points = kind == ENEMY_CANNON ? CANNON_HIT_POINTS : FAST_CANNON_HIT_POINTS;
    c.state = 0;
    return c;
}

// The two cycle methods return true to keep the cannon and false to have it removed; whether it
// fired shows only in the list.
bool run_cannon(Enemy& c, int sx, int sy, List<Enemy>& fired) {
    return c.kind == ENEMY_CANNON ? c.cannon_cycle(sx, sy, fired, nullptr)
                                  : c.fast_cannon_cycle(sx, sy, fired, nullptr);
}

// Whether a ready cannon fires at the ship this frame.
bool fires_at(int kind, int direction, int sx, int sy) {
    // A new cannon for each call keeps one case's reload from silencing the next.
    Enemy c = make_cannon(kind, direction);
    List<Enemy> fired;
    EXPECT_TRUE(run_cannon(c, sx, sy, fired));
    return !fired.is_empty();
}

}  // namespace

TEST(EnemyCannon, FiringBandBoundsInEveryDirection) {
    struct Case {
        int direction, sx, sy;
        bool fires;
    };
    // Facing up, the ship's x may run from 312 to 344 and it must be 1 to 159 pixels above y 480.
    // The other directions mirror or turn this band.
    const Case cases[] = {
        // Up: inclusive across, strict along, measured from the top edge.
        {0, CX - 8, CY - 1, true},   {0, CX + 24, CY - 1, true},
        {0, CX - 9, CY - 1, false},  {0, CX + 25, CY - 1, false},
        {0, CX + 8, CY, false},      {0, CX + 8, CY - 159, true},
        {0, CX + 8, CY - 160, false}, {0, CX + 8, CY + 8, false},
        // Down: the band starts inside the cannon's own cell.
        {1, CX - 8, CY + 1, true},   {1, CX + 24, CY + 1, true},
        {1, CX - 9, CY + 1, false},  {1, CX + 25, CY + 1, false},
        {1, CX + 8, CY, false},      {1, CX + 8, CY + 159, true},
        {1, CX + 8, CY + 160, false},
        // Right, measured from the left edge.
        {2, CX + 1, CY - 8, true},   {2, CX + 1, CY + 24, true},
        {2, CX + 1, CY - 9, false},  {2, CX + 1, CY + 25, false},
        {2, CX, CY + 8, false},      {2, CX + 159, CY + 8, true},
        {2, CX + 160, CY + 8, false},
        // Left.
        {3, CX - 1, CY - 8, true},   {3, CX - 1, CY + 24, true},
        {3, CX - 1, CY - 9, false},  {3, CX - 1, CY + 25, false},
        {3, CX, CY + 8, false},      {3, CX - 159, CY + 8, true},
        {3, CX - 160, CY + 8, false}, {3, CX + 20, CY + 8, false},
    };
    for (int kind : {ENEMY_CANNON, ENEMY_FAST_CANNON}) {
        for (const Case& c : cases) {
            EXPECT_EQ(fires_at(kind, c.direction, c.sx, c.sy), c.fires)
                << "kind " << kind << " direction " << c.direction << " ship (" << c.sx << ", "
                << c.sy << ")";
        }
    }
}

TEST(EnemyCannon, BulletStartSpeedArmingAndReload) {
    struct Case {
        int kind, direction, sx, sy;
        int bx, by, vx, vy;  // start pixel, speed in 1/512 pixel
        int arming, reload;
    };
    // Sideways shots start at CY + 7, one pixel above where vertical shots would be centred. The
    // fast kind's 1536 is 3 pixels a frame against 1 for 512.
    const Case cases[] = {
        {ENEMY_CANNON, 0, CX + 8, CY - 50, CX + 8, CY, 0, -512, 12, 128},
        {ENEMY_CANNON, 1, CX + 8, CY + 50, CX + 8, CY + 16, 0, 512, 12, 128},
        {ENEMY_CANNON, 2, CX + 50, CY + 8, CX + 16, CY + 7, 512, 0, 12, 128},
        {ENEMY_CANNON, 3, CX - 50, CY + 8, CX, CY + 7, -512, 0, 12, 128},
        {ENEMY_FAST_CANNON, 0, CX + 8, CY - 50, CX + 8, CY, 0, -1536, 8, 64},
        {ENEMY_FAST_CANNON, 1, CX + 8, CY + 50, CX + 8, CY + 16, 0, 1536, 8, 64},
        {ENEMY_FAST_CANNON, 2, CX + 50, CY + 8, CX + 16, CY + 7, 1536, 0, 8, 64},
        {ENEMY_FAST_CANNON, 3, CX - 50, CY + 8, CX, CY + 7, -1536, 0, 8, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " direction " << c.direction);
        Enemy cannon = make_cannon(c.kind, c.direction);
        List<Enemy> fired;
        ASSERT_TRUE(run_cannon(cannon, c.sx, c.sy, fired));
        ASSERT_EQ(fired.length(), 1);
        const Enemy& b = *fired.at(0);
        EXPECT_EQ(b.kind, ENEMY_BULLET);
        EXPECT_EQ(b.x, c.bx * 512);
        EXPECT_EQ(b.y, c.by * 512);
        EXPECT_EQ(b.vx, c.vx);
        EXPECT_EQ(b.vy, c.vy);
        EXPECT_EQ(b.state, c.arming);
        // The firing frame leaves the full reload count; counting down begins a frame later.
        EXPECT_EQ(cannon.state, c.reload);
    }
}

TEST(EnemyCannon, FiresEvery129Or65FramesWhileTheShipStaysInTheBand) {
    for (int kind : {ENEMY_CANNON, ENEMY_FAST_CANNON}) {
        // One firing frame plus the reload count: a shot in frame 0 sets 128, frames 1 to 128
        // count it to 0, and frame 129 fires again.
        const int period = kind == ENEMY_CANNON ? 129 : 65;
        Enemy cannon = make_cannon(kind, 2);
        List<Enemy> fired;
        int shots = 0;
        for (int frame = 0; frame < 4 * period; frame++) {
            // Nothing leaves the list during the loop, so a longer list means a shot in this
            // frame.
            int before = fired.length();
            ASSERT_TRUE(run_cannon(cannon, CX + 40, CY + 8, fired));
            bool shot = fired.length() > before;
            EXPECT_EQ(shot, frame % period == 0) << "kind " << kind << " frame " << frame;
            if (shot) shots++;
            // The frame the reload runs out only counts: ready but silent.
            if (frame % period == period - 1) {
                EXPECT_EQ(cannon.state, 0);
            }
        }
        EXPECT_EQ(shots, 4);
    }
}

TEST(EnemyCannon, ReadyCannonWaitsForTheShipAndFiresTheFirstFrameItEnters) {
    Enemy cannon = make_cannon(ENEMY_CANNON, 0);
    List<Enemy> fired;
    for (int frame = 0; frame < 300; frame++) {
        // At CY - 50 the distance fits, but CX + 100 is past the CX + 24 limit, so only the
        // sideways bound holds fire.
        ASSERT_TRUE(cannon.cannon_cycle(CX + 100, CY - 50, fired, nullptr));
    }
    EXPECT_TRUE(fired.is_empty());
    EXPECT_EQ(cannon.state, 0);
    cannon.cannon_cycle(CX + 8, CY - 50, fired, nullptr);
    EXPECT_EQ(fired.length(), 1);
}

TEST(EnemyCannon, DestroyedCannonAsksForRemovalWithoutFiring) {
    for (int kind : {ENEMY_CANNON, ENEMY_FAST_CANNON}) {
        Enemy cannon = make_cannon(kind, 0);
        cannon.state = -1;
        List<Enemy> fired;
        // A ready cannon would fire at this ship position, so the empty list is due to the state
        // of -1.
        EXPECT_FALSE(run_cannon(cannon, CX + 8, CY - 50, fired));
        EXPECT_TRUE(fired.is_empty());
    }
}
