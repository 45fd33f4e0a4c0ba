// SPDX-License-Identifier: GPL-3.0-or-later
// The attractor beam, catching the ball, towing it, bounces and the way out.
#include <gtest/gtest.h>

#include <vector>

#include "play/play_fixture.h"
#include "world/map.h"

using namespace play_fixture;

namespace {

// 40 columns of sky over a floor (file row 20, map row 28, pixel 448) with
// the ball stand at column 10 and a door worked by the ball at columns 30-31
// of file row 10.
MapText ball_map() {
    MapText m;
    m.rows.assign(22, std::string(40, '.'));
    m.rows[20] = std::string(40, '#');
    m.rows[21] = std::string(40, '#');
    m.rows[19][10] = 'B';
    m.rows[10][30] = 'D';
    m.rows[10][31] = 'd';
    m.tail = "0 0  0  0";  // door closed, link 0; no tanks; background 0
    return m;
}

constexpr int FLOOR_Y = 448;

struct Ball : ::testing::Test {
    World world;
    void SetUp() override { world.add_map("ball.map", ball_map()); }

    // The ship hovering with its point 20 pixels above the resting ball's
    // centre, within reach of the catch.
    static void hover_over_ball(Game& g) {
        hold_ship(g, g.ball_x / 512 + 8, g.ball_y / 512 + 8 - 20);
    }
};

// A bare cell (no stand) on the floor for the ball to sit on, or to hit.
void put_ball(Game& g, int x_px, int y_px, int vx, int vy) {
    g.ball_x = x_px * 512;
    g.ball_y = y_px * 512;
    g.ball_vx = vx;
    g.ball_vy = vy;
}

}  // namespace

TEST_F(Ball, BallRestsOnItsStand) {
    auto g = world.game("ball.map", 10, 1);
    int y = g->ball_y;
    Keys none;
    for (int i = 0; i < 50; i++) g->cycle(none.get());
    EXPECT_EQ(g->ball_y, y);
    EXPECT_EQ(g->ball_vy, 0);
}

TEST_F(Ball, CatchNeeds32StepsInARowAndHappensOnce) {
    Mixer mixer;
    ASSERT_TRUE(mixer.ok());
    world.add_sounds();
    auto g = world.game("ball.map", 10, 1);
    Keys beam{key_attractor};
    Keys none;
    for (int i = 1; i <= 31; i++) {
        hover_over_ball(*g);
        g->cycle(beam.get());
        EXPECT_EQ(g->ball_state, -32 + i);
    }
    // One step without the beam starts the count again.
    hover_over_ball(*g);
    g->cycle(none.get());
    EXPECT_EQ(g->ball_state, -32);
    Door* door = g->map->doors.at(0);
    ASSERT_NE(door, nullptr);
    for (int i = 1; i <= 31; i++) {
        hover_over_ball(*g);
        g->cycle(beam.get());
    }
    EXPECT_EQ(g->ball_state, -1);
    EXPECT_EQ(Mixer::playing(g->sound_take_ball), 0);
    EXPECT_EQ(door->motion, 0);
    hover_over_ball(*g);
    g->cycle(beam.get());
    EXPECT_EQ(g->ball_state, 0);
    EXPECT_EQ(Mixer::playing(g->sound_take_ball), 1);
    // The ball door started opening, once: it moved one pixel in this step.
    EXPECT_EQ(door->motion, 1);
    EXPECT_EQ(door->opening, 1);
    for (int i = 0; i < 20; i++) {
        hover_over_ball(*g);
        g->cycle(beam.get());
    }
    EXPECT_EQ(g->ball_state, 0);
    EXPECT_EQ(Mixer::playing(g->sound_take_ball), 1);
    EXPECT_EQ(door->opening, 14);
    EXPECT_EQ(door->motion, 0);
}

TEST_F(Ball, CatchWindowUnderTheShip) {
    // Ball centre against the ship's point: 7 left or right and 9 to 39 below.
    struct Case {
        int dx, dy;
        bool counts;
    } cases[] = {
        {0, 20, true}, {7, 20, true},  {-7, 20, true},  {8, 20, false}, {-8, 20, false},
        {0, 9, true},  {0, 39, true},  {0, 8, false},   {0, 40, false},
    };
    for (const Case& c : cases) {
        auto g = world.game("ball.map", 10, 1);
        int bx = g->ball_x / 512 + 8;
        int by = g->ball_y / 512 + 8;
        Keys beam{key_attractor};
        hold_ship(*g, bx - c.dx, by - c.dy);
        g->cycle(beam.get());
        EXPECT_EQ(g->ball_state, c.counts ? -31 : -32) << c.dx << "," << c.dy;
    }
}

TEST_F(Ball, CaughtBallIsPulledByRingsUpTo100Pixels) {
    struct Case {
        int distance;  // ball's top-left left of the ship's point, pixels
        int pull;      // per axis
    } cases[] = {{150, 0}, {100, 0}, {99, 2}, {64, 2}, {63, 4}, {32, 4}, {31, 6}, {10, 6}, {9, 8}};
    for (const Case& c : cases) {
        auto g = world.game("ball.map", 10, 1);
        g->ball_state = 0;
        hold_ship(*g, 300, 200);
        put_ball(*g, 300 - c.distance, 200, 0, 0);
        Keys none;
        g->cycle(none.get());
        // Toward the ship on x; on y toward 8 above the ship's point, against
        // gravity's 2 (the ball's underside is free).
        EXPECT_EQ(g->ball_vx, c.pull) << c.distance;
        EXPECT_EQ(g->ball_vy, 2 - c.pull) << c.distance;
    }
}

TEST_F(Ball, WhiteBallIsNeverPulled) {
    auto g = world.game("ball.map", 10, 1);
    hold_ship(*g, 300, 200);
    put_ball(*g, 290, 200, 0, 0);
    Keys none;
    g->cycle(none.get());
    EXPECT_EQ(g->ball_vx, 0);
    EXPECT_EQ(g->ball_vy, 2);
}

TEST_F(Ball, FloorBounceLosesAQuarterAndPressesTheSwitchBelow) {
    // The switch under the lower contact point (8 right, 12 down from the
    // ball's top-left) lights when it is within 7 pixels, not at 8.
    struct Case {
        int below;  // switch centre this far below the contact point
        int right;  // and this far right of it
        bool pressed;
    } cases[] = {{7, 0, true}, {8, 0, false}, {0, 7, true}, {0, 8, false}};
    for (const Case& c : cases) {
        MapText m = ball_map();
        m.rows[15][20] = 'S';  // switch cell (20, 23): centre (328, 376)
        world.add_map("switch.map", m);
        auto g = world.game("switch.map", 10, 1);
        put_ball(*g, 328 - 8 - c.right, 376 - 12 - c.below, 0, 400);
        Keys none;
        g->cycle(none.get());
        EXPECT_EQ(g->ball_vy, -300) << c.below << "," << c.right;
        Switch* s = g->map->switches.at(0);
        ASSERT_NE(s, nullptr);
        // The map's frame already counted the light down once.
        EXPECT_EQ(s->lit, c.pressed ? 15 : 0) << c.below << "," << c.right;
    }
}

TEST_F(Ball, ContactsAfterASwitchPressSeeTheLitSwitch) {
    // The hollow switch is solid while dark and empty once lit. The ball
    // lands on it with its right side also touching it; the press lights it
    // before the right side is tested, which then finds nothing.
    MapText m = ball_map();
    m.rows[15][20] = 's';  // cell (20, 23): pixels 320..335 x 368..383
    world.add_map("hollow.map", m);
    auto g = world.game("hollow.map", 10, 1);
    put_ball(*g, 320 - 6, 368 - 8, 0, 400);
    Keys none;
    g->cycle(none.get());
    EXPECT_EQ(g->ball_vy, -300);
    EXPECT_EQ(g->map->switches.at(0)->lit, 15);
    EXPECT_EQ(g->ball_vx, 0);  // not pushed left by the switch that went hollow
    // Unlit, the same right side does touch it and is pushed back.
    auto h = world.game("hollow.map", 10, 1);
    put_ball(*h, 320 - 6, 368 - 8, 0, -10);
    h->cycle(none.get());
    EXPECT_EQ(h->map->switches.at(0)->lit, 0);
    EXPECT_EQ(h->ball_vx, -2);
}

TEST_F(Ball, BallOnTheFloorStaysPutAndOneSunkInIsPushedOut) {
    auto g = world.game("ball.map", 10, 1);
    Keys none;
    // Lower side (row 15 of the cell) on the floor's top row.
    put_ball(*g, 100, FLOOR_Y - 15, 0, 0);
    for (int i = 0; i < 10; i++) {
        g->cycle(none.get());
        EXPECT_EQ(g->ball_y, (FLOOR_Y - 15) * 512);
        EXPECT_EQ(g->ball_vy, 0);
    }
    // One pixel deeper it also touches one pixel higher: pushed up by 2.
    put_ball(*g, 100, FLOOR_Y - 14, 0, 0);
    g->cycle(none.get());
    EXPECT_EQ(g->ball_vy, -2);
}

TEST_F(Ball, SideContactsBounceOffWalls) {
    MapText m = ball_map();
    m.rows[10][5] = '#';  // wall cell (5, 18): pixels 80..95 x 288..303
    world.add_map("wall.map", m);
    auto g = world.game("wall.map", 10, 1);
    Keys none;
    // Right side (column 15) touching the wall's left edge while moving right.
    put_ball(*g, 80 - 15, 290, 401, 0);
    g->cycle(none.get());
    EXPECT_EQ(g->ball_vx, -300);  // drag first: 400, then bounced
    // Left side (column 0) on the wall's right edge while moving left.
    put_ball(*g, 95, 290, -401, 0);
    g->cycle(none.get());
    EXPECT_EQ(g->ball_vx, 300);
    // Upper side under the wall while rising.
    put_ball(*g, 82, 303, 0, -400);
    g->cycle(none.get());
    EXPECT_EQ(g->ball_vy, 298);  // gravity first (free underneath): -398, then bounced
}

TEST_F(Ball, CarryingTheBallOutEndsTheLevel32StepsLater) {
    auto g = world.game("ball.map", 10, 1);
    g->fade = 1.0f;
    g->fade_mode = 0;
    g->ball_state = 0;
    // Caught, far from the ship, rising just below the top edge.
    put_ball(*g, 5, 0, 0, -600);
    Keys none;
    std::vector<float> fades;
    int steps = 0;
    CycleResult r = CYCLE_CONTINUE;
    while (r == CYCLE_CONTINUE && steps < 100) {
        r = g->cycle(none.get());
        steps++;
        fades.push_back(g->fade);
        if (r == CYCLE_CONTINUE) {
            EXPECT_EQ(g->ball_state, steps);
            EXPECT_EQ(g->ball_vy, -512);
        }
    }
    EXPECT_EQ(r, CYCLE_LEVEL_DONE);
    EXPECT_EQ(steps, 32);
    // The view fades out over 20 steps and is black for the last 12.
    int black = 0;
    for (float f : fades) black += f == 0.0f;
    EXPECT_EQ(black, 12);
    EXPECT_GT(fades[19], 0.0f);
}

TEST_F(Ball, WhiteBallHasNoTopExit) {
    auto g = world.game("ball.map", 10, 1);
    put_ball(*g, 5, -3, 0, -600);
    Keys none;
    for (int i = 0; i < 40; i++) EXPECT_EQ(g->cycle(none.get()), CYCLE_CONTINUE);
    EXPECT_LT(g->ball_state, 0);
    EXPECT_EQ(g->fade_mode, 0);
}

TEST_F(Ball, BallStaysInsideTheMapSides) {
    auto g = world.game("ball.map", 10, 1);
    Keys none;
    put_ball(*g, 1, 100, -2000, 0);
    g->cycle(none.get());
    EXPECT_EQ(g->ball_x, 0);
    EXPECT_EQ(g->ball_vx, 0);
    // Right limit: the last column, 39 x 16.
    put_ball(*g, 623, 100, 2000, 0);
    g->cycle(none.get());
    EXPECT_EQ(g->ball_x, 624 * 512);
    EXPECT_EQ(g->ball_vx, 0);
}

TEST_F(Ball, BeamGrowsByOneWhileHeldAndShrinksByEight) {
    auto g = world.game("ball.map", 10, 1);
    Keys beam{key_attractor};
    Keys none;
    std::vector<int> frames;
    for (int i = 0; i < 70; i++) {
        hold_ship(*g, 200, 100);
        g->cycle(beam.get());
        if (i < 6) frames.push_back(g->attractor_frame);
        EXPECT_EQ(g->beam_count, i + 1 < 64 ? i + 1 : 64);
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 4, 1, 2}));
    for (int i = 0; i < g->beam_count; i++) {
        // Particles close in on the ship from below, within the spawn square.
        EXPECT_GE(g->beam_y[i], g->ship_y - 1024);
        EXPECT_LT(g->beam_y[i], g->ship_y + 16384);
        EXPECT_GE(g->beam_x[i], g->ship_x - 4096);
        EXPECT_LT(g->beam_x[i], g->ship_x + 4096);
        EXPECT_GE(g->beam_rate[i], 0.5f);
        EXPECT_LE(g->beam_rate[i], 0.9f);
    }
    std::vector<int> counts;
    for (int i = 0; i < 9; i++) {
        hold_ship(*g, 200, 100);
        g->cycle(none.get());
        counts.push_back(g->beam_count);
        EXPECT_EQ(g->attractor_frame, 0);
    }
    EXPECT_EQ(counts, (std::vector<int>{56, 48, 40, 32, 24, 16, 8, 0, 0}));
}

TEST_F(Ball, WhiteBallGoesOnCountingUnderAnExplodingShip) {
    auto g = world.game("ball.map", 10, 1);
    Keys beam{key_attractor};
    for (int i = 0; i < 10; i++) {
        hover_over_ball(*g);
        g->cycle(beam.get());
    }
    ASSERT_EQ(g->ball_state, -22);
    // The crash freezes the attractor frame; the count goes on to the catch.
    g->ship_state = 1;
    for (int i = 0; i < 22; i++) {
        hover_over_ball(*g);
        g->cycle(beam.get());
    }
    EXPECT_NE(g->attractor_frame, 0);
    EXPECT_EQ(g->ball_state, 0);
}
