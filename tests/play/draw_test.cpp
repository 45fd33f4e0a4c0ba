// SPDX-License-Identifier: GPL-3.0-or-later
// The play view: camera, stars, ball, ship, bullets, fuel gauge and fade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "play/play_fixture.h"
#include "world/map.h"

using namespace play_fixture;

namespace {

// Tests build on this empty map and write their cells into it. Each character is one 16 pixel
// cell, and the loaded map gains 8 grid rows on top, so 60 by 40 becomes 960 x 768 pixels.
MapText sky(int columns, int rows) {
    MapText m;
    m.rows.assign(rows, std::string(columns, '.'));
    return m;
}

// Gives each test a new world and a new surface, so no pixels or maps carry over from one test to
// the next.
struct View : ::testing::Test {
    World world;
    SDL_Surface* view = nullptr;
    void SetUp() override {
        world.add_map("wide.map", sky(60, 40));
        world.add_map("narrow.map", sky(10, 40));
        view = make_view();
    }
    void TearDown() override { SDL_FreeSurface(view); }

    // Full brightness, no stars, the ball out of sight and the ship where
    // the camera at (0, 0) already aims, so only what a test places shows.
    std::unique_ptr<Game> bright_game(const char* map, int fuel, int ship) {
        auto g = world.game(map, fuel, ship);
        // A new Game starts at fade 0, which would turn every pixel black and make the colour
        // counts meaningless.
        g->fade = 1.0f;
        g->fade_mode = 0;
        g->star_count = 0;
        // Positions are in 1/512 pixel. At (600, 600) the ball lies outside the 320 x 240 view
        // while the camera stays near the origin.
        g->ball_x = 600 * 512;
        g->ball_y = 600 * 512;
        // The camera aims to keep the ship at (160, 100) of the view, so this position asks for
        // camera (0, 0) and map pixels equal screen pixels.
        g->ship_x = 160 * 512;
        g->ship_y = 100 * 512;
        return g;
    }

    // Counts exact colour matches in screen pixels. The right and bottom bounds are exclusive, so
    // (20, 30, 36, 46) covers one 16 x 16 cell, and the defaults cover the whole view.
    int count(Rgb colour, int x0 = 0, int y0 = 0, int x1 = 320, int y1 = 240) {
        int n = 0;
        for (int y = y0; y < y1; y++)
            for (int x = x0; x < x1; x++) n += same(pixel_at(view, x, y), colour);
        return n;
    }
};

}  // namespace

TEST_F(View, CameraFollowsAtMostEightPixelsPerFrame) {
    auto g = bright_game("wide.map", 10, 1);
    g->ship_x = 400 * 512;
    g->ship_y = 300 * 512;
    g->camera_x = 240;
    g->camera_y = 200;
    g->draw(view, 320, 240);
    EXPECT_EQ(g->camera_x, 240);  // already aimed at (160, 100) of the view
    EXPECT_EQ(g->camera_y, 200);
    // The aim moves from 240 to 260 across and from 200 to 197 up. The 3 pixels fit into one
    // frame, while the 20 take 8 + 8 + 4, and the fourth frame shows that the camera then rests.
    g->ship_x += 20 * 512;
    g->ship_y -= 3 * 512;
    std::vector<int> xs;
    for (int i = 0; i < 4; i++) {
        g->draw(view, 320, 240);
        xs.push_back(g->camera_x);
        EXPECT_EQ(g->camera_y, 197);
    }
    EXPECT_EQ(xs, (std::vector<int>{248, 256, 260, 260}));
}

TEST_F(View, CameraStaysInsideTheMap) {
    auto g = bright_game("wide.map", 10, 1);
    // Map 960 x 768 pixels: the camera stops at 640, 528.
    g->ship_x = 955 * 512;
    // Unclamped, the camera would aim at (955 - 160, 760 - 100) = (795, 660). Starting 4 and 3
    // pixels short of the limits, it gets there in one frame despite the limit of 8.
    g->ship_y = 760 * 512;
    g->camera_x = 636;
    g->camera_y = 525;
    g->draw(view, 320, 240);
    EXPECT_EQ(g->camera_x, 640);
    EXPECT_EQ(g->camera_y, 528);
    // The ship shows right of and below the view's centre.
    int right = count(SHIP_COLOUR, 300, 0, 320, 240);
    // With the camera stopped at (640, 528) the ship stands at 955 - 640 = 315 across and 760 -
    // 528 = 232 down.
    EXPECT_GT(right, 0);
    EXPECT_EQ(count(SHIP_COLOUR, 0, 0, 300, 240), 0);
    // Top-left corner.
    g->ship_x = 3 * 512;
    // The aim is now (-157, -97), which has to stop at zero.
    g->ship_y = 3 * 512;
    g->camera_x = 4;
    g->camera_y = 4;
    g->draw(view, 320, 240);
    EXPECT_EQ(g->camera_x, 0);
    EXPECT_EQ(g->camera_y, 0);
}

// The map is 160 pixels wide and the view 320, so the usual right limit, map width minus view
// width, would be -160. The left edge has to win over it.
TEST_F(View, NarrowMapIsShownFromItsLeftEdge) {
    auto g = bright_game("narrow.map", 10, 1);
    for (int x : {0, 80, 160}) {
        g->ship_x = x * 512;
        // Several frames are drawn because the camera moves gradually, so a slow drift would show
        // up too.
        for (int i = 0; i < 5; i++) {
            g->draw(view, 320, 240);
            EXPECT_EQ(g->camera_x, 0);
        }
    }
}

TEST_F(View, FuelBarLengthAndColour) {
    // Fuel is stored in 64ths of a unit. Ships 0 and 1 get one pixel per unit, while for ship 2
    // 37.5 units give 25 pixels. The expected colours fit red 255 * (1 - f * f) and green 200 *
    // sqrt(f), cut to whole numbers, with f the width over 30 and at most 1: width 25 gives 77 and
    // 182.
    struct Case {
        int ship;
        int fuel;
        int width;
        Rgb colour;
    } cases[] = {
        {2, 2400, 25, {77, 182, 0}},
        {0, 3200, 50, {0, 200, 0}},    // 30 units and up: pure green
        {0, 1920, 30, {0, 200, 0}},
        {1, 64, 1, {254, 36, 0}},      // f = 1/30
    };
    for (const Case& c : cases) {
        auto g = bright_game("wide.map", 0, c.ship);
        // Set directly because the Game takes its starting fuel in whole units, and 2400 is 37.5
        // of them.
        g->fuel = c.fuel;
        g->draw(view, 320, 240);
        for (int y = 3; y < 9; y++) {
            for (int x = 3; x < 53; x++) {
                // The bar grows from x = 3, just inside the frame: width 25 fills x 3 to 27, and
                // the rest up to 52 must stay black.
                bool in_bar = x < 3 + c.width;
                Rgb p = pixel_at(view, x, y);
                if (in_bar)
                    EXPECT_TRUE(same(p, c.colour)) << "ship " << c.ship << " fuel " << c.fuel << " at " << x
                                                   << "," << y << ": " << (int)p.r << " " << (int)p.g;
                else
                    EXPECT_TRUE(same(p, Rgb{0, 0, 0})) << x << "," << y;
            }
        }
    }
}

TEST_F(View, EmptyTankShowsOnlyTheFrame) {
    auto g = bright_game("wide.map", 0, 0);
    g->draw(view, 320, 240);
    const Rgb white = {255, 255, 255};
    // The frame spans x 2 to 53 and y 2 to 9: two rows of 52, plus two sides of 6 without the
    // corners, make 116 pixels.
    EXPECT_EQ(count(white, 0, 0, 60, 14), 52 * 2 + 6 * 2);
    for (int x = 2; x < 54; x++) {
        EXPECT_TRUE(same(pixel_at(view, x, 2), white));
        EXPECT_TRUE(same(pixel_at(view, x, 9), white));
    }
    for (int y = 2; y < 10; y++) {
        EXPECT_TRUE(same(pixel_at(view, 2, y), white));
        EXPECT_TRUE(same(pixel_at(view, 53, y), white));
    }
    EXPECT_EQ(count(Rgb{0, 0, 0}, 3, 3, 53, 9), 50 * 6);
}

TEST_F(View, FadeZeroBlacksTheWholeFrame) {
    auto g = world.game("wide.map", 40, 1);  // a new Game starts black
    ASSERT_EQ(g->fade, 0.0f);
    g->draw(view, 320, 240);
    EXPECT_EQ(count(Rgb{0, 0, 0}), 320 * 240);
    // Halfway through the fade-in the gauge shows at half brightness.
    g->fade = 0.5f;
    g->draw(view, 320, 240);
    // This is the corner of the gauge's white frame: 255 * 0.5 = 127.5, cut to 127.
    EXPECT_TRUE(same(pixel_at(view, 2, 2), Rgb{127, 127, 127}));
}

TEST_F(View, StarsScrollAtHalfTheCameraSpeed) {
    auto g = bright_game("wide.map", 0, 1);
    g->star_count = 1;
    g->star_x[0] = 200;
    g->star_y[0] = 120;
    g->star_shade[0] = 99;
    g->camera_x = 40;
    g->camera_y = 0;
    // Keeps the camera's aim at 200 - 160 = 40, where it already stands.
    g->ship_x = 200 * 512;
    g->draw(view, 320, 240);
    // Drawn before the camera moves: at 200 - 40 / 2.
    EXPECT_TRUE(same(pixel_at(view, 180, 120), Rgb{99, 99, 99}));
    EXPECT_EQ(count(Rgb{99, 99, 99}), 1);
}

TEST_F(View, BallIsWhiteUntilCaught) {
    auto g = bright_game("wide.map", 0, 1);
    g->ball_x = 20 * 512;
    g->ball_y = 30 * 512;
    g->draw(view, 320, 240);
    // The ball's position is its cell's top left corner, unlike the ship's, which is the middle of
    // its picture. All 256 pixels of the cell are filled.
    EXPECT_EQ(count(WHITE_BALL, 20, 30, 36, 46), 256);
    // State 0 means the ball is caught.
    g->ball_state = 0;
    g->draw(view, 320, 240);
    EXPECT_EQ(count(BLUE_BALL, 20, 30, 36, 46), 256);
}

TEST_F(View, ExplosionFramesThenNothing) {
    auto g = bright_game("wide.map", 0, 1);
    g->ship_x = 100 * 512;
    g->ship_y = 100 * 512;
    // State 1 is the crashed ship: the explosion replaces its picture, so no ship pixel may
    // remain.
    g->ship_state = 1;
    const int frames[6] = {240, 241, 260, 261, 280, 281};
    for (int step : {0, 7, 8, 20, 47, 48, 90}) {
        g->ship_frame = step;
        g->draw(view, 320, 240);
        EXPECT_EQ(count(SHIP_COLOUR), 0);
        int shown = -1;
        for (int f = 0; f < 6; f++)
            if (count(cell_marker(frames[f]), 92, 92, 108, 108) == 36) shown = f;
        // Each picture lasts 8 steps: step 7 still shows the first, 47 / 8 = 5 the last, and from
        // 48 on nothing is drawn.
        EXPECT_EQ(shown, step < 48 ? step / 8 : -1) << step;
    }
}

TEST_F(View, BeamParticlesGetABlueGreenColourOnce) {
    auto g = bright_game("wide.map", 0, 1);
    g->ship_x = 100 * 512;
    g->ship_y = 100 * 512;
    g->beam_count = 3;
    for (int i = 0; i < 3; i++) {
        g->beam_x[i] = (90 + 5 * i) * 512;
        g->beam_y[i] = 125 * 512;
        // Zero marks a particle that has no colour yet. Drawing picks one and stores it, so later
        // frames must find and keep it.
        g->beam_colour[i] = 0;
    }
    g->draw(view, 320, 240);
    for (int i = 0; i < 3; i++) {
        ASSERT_NE(g->beam_colour[i], 0u);
        Rgb p = pixel_at(view, 90 + 5 * i, 125);
        EXPECT_GE(p.b, 64);
        // Red and green are cut to whole numbers from blue: blue 100 gives red 10 and green 70.
        EXPECT_EQ(p.r, (int)(p.b * 0.1));
        EXPECT_EQ(p.g, (int)(p.b * 0.7));
    }
    Uint32 kept = g->beam_colour[1];
    g->draw(view, 320, 240);
    EXPECT_EQ(g->beam_colour[1], kept);
}

TEST_F(View, BulletPicturesFollowTheShipTypeAndBurst) {
    // States 0 to 7 are flight. From 8 on the burst advances one cell per 8 states from a first
    // cell that depends on the ship: for ship 0, state 16 gives 400 + (16 - 8) / 8 = 401 and state
    // 39 gives 403.
    struct Case {
        int ship;
        int state;
        int cell;  // -1: the flying bullet's picture
    } cases[] = {
        {0, 0, -1}, {0, 7, -1}, {0, 8, 400}, {0, 15, 400}, {0, 16, 401}, {0, 39, 403},
        {1, 0, -1}, {1, 7, -1}, {1, 8, 243}, {1, 39, 246},
        {2, 8, 380}, {2, 39, 383},
    };
    for (const Case& c : cases) {
        auto g = bright_game("wide.map", 0, c.ship);
        g->bullets.add(new ShipBullet{50 * 512, 60 * 512, 0, -1000, c.state});
        g->draw(view, 320, 240);
        if (c.cell < 0)
            EXPECT_EQ(count(BULLET_COLOUR, 50, 60, 66, 76), 16) << c.ship << " state " << c.state;
        else
            EXPECT_EQ(count(cell_marker(c.cell), 50, 60, 66, 76), 36) << c.ship << " state " << c.state;
    }
}

TEST_F(View, ShipTwoBulletPointsTheWayItFlies) {
    struct Case {
        int vx, vy;
        bool upright;  // bar vertical (flying up or down) or lying (sideways)
    } cases[] = {{0, -1023, true}, {0, 1023, true}, {1023, 0, false}, {-1023, 0, false}};
    for (const Case& c : cases) {
        auto g = bright_game("wide.map", 0, 2);
        g->bullets.add(new ShipBullet{50 * 512, 60 * 512, c.vx, c.vy, 0});
        g->draw(view, 320, 240);
        // Impossible starting bounds: if no bullet pixel is found, max_x stays -1 and the
        // assertion below stops the test before the sizes are used.
        int min_x = 999, max_x = -1, min_y = 999, max_y = -1;
        for (int y = 40; y < 100; y++) {
            for (int x = 30; x < 90; x++) {
                if (!same(pixel_at(view, x, y), BULLET_COLOUR)) continue;
                min_x = std::min(min_x, x);
                max_x = std::max(max_x, x);
                min_y = std::min(min_y, y);
                max_y = std::max(max_y, y);
            }
        }
        ASSERT_GE(max_x, 0) << c.vx << "," << c.vy;
        int w = max_x - min_x + 1;
        int h = max_y - min_y + 1;
        if (c.upright) {
            EXPECT_GE(h, 10);
            EXPECT_LE(w, 3);
        } else {
            EXPECT_GE(w, 10);
            EXPECT_LE(h, 3);
        }
        // Turned about the cell's centre, which stays at (58, 68).
        EXPECT_LE(std::abs((min_x + max_x) / 2 - 58), 1);
        EXPECT_LE(std::abs((min_y + max_y) / 2 - 68), 1);
    }
}

TEST_F(View, ShipIsDrawnTurnedAndHalvedAboutItsPoint) {
    auto g = bright_game("wide.map", 0, 1);
    // The camera would aim at (-10, -10) and is held at (0, 0), so the ship appears on screen at
    // its map position.
    g->ship_x = 150 * 512;
    g->ship_y = 90 * 512;
    // -270 is the same turn as 90 and checks negative angles. 36 is the one heading off the axes,
    // so its bounding box is larger: 8 * (cos 36 + sin 36) is about 11.2.
    for (int heading : {0, 90, 180, -270, 36}) {
        g->ship_angle = heading;
        g->camera_x = 0;
        g->camera_y = 0;
        g->draw(view, 320, 240);
        // The 16x16 block of the sheet's 32x32 picture, halved to about 8x8
        // around the point (the exact edge pixels are the rotation's own).
        int min_x = 999, max_x = -1, min_y = 999, max_y = -1, n = 0;
        for (int y = 0; y < 240; y++) {
            for (int x = 0; x < 320; x++) {
                if (!same(pixel_at(view, x, y), SHIP_COLOUR)) continue;
                n++;
                min_x = std::min(min_x, x);
                max_x = std::max(max_x, x);
                min_y = std::min(min_y, y);
                max_y = std::max(max_y, y);
            }
        }
        EXPECT_GE(n, 49) << heading;
        EXPECT_LE(n, 100) << heading;
        EXPECT_LE(max_x - min_x, heading == 36 ? 11 : 8) << heading;
        EXPECT_LE(max_y - min_y, heading == 36 ? 11 : 8) << heading;
        // Comparing the sum of the edges with twice the centre avoids rounding: edges 146 and 153
        // sum to 299, one off 300.
        EXPECT_LE(std::abs(min_x + max_x - 2 * 150), 2) << heading;
        EXPECT_LE(std::abs(min_y + max_y - 2 * 90), 2) << heading;
    }
}

// A switch whose door lies beyond one view of it shows the door's state in
// a lamp above its plate: red while shut, amber while moving, green when
// open. A switch with its door in the same view needs none, and the hint
// can be turned off.
TEST_F(View, DoorLampShowsAFarDoorsStateBesideItsSwitch) {
    const Rgb shut{240, 70, 50}, moving{250, 190, 60}, open{90, 240, 110};
    MapText far = sky(60, 40), near = sky(60, 40);
    far.rows[3][2] = near.rows[3][2] = 'S';
    // Column 50 starts at pixel 800, far outside a 320 pixel view around the switch in column 2.
    // The near map's door is six columns away. The tail is shared, so the maps differ just in the
    // door's place.
    far.rows[3][50] = 'D', far.rows[3][51] = 'd';
    near.rows[3][8] = 'D', near.rows[3][9] = 'd';
    far.tail = near.tail = "0 1\n0 0";
    world.add_map("far.map", far);
    world.add_map("near.map", near);
    // The switch cell's top left on screen: column 2, grid row 8 + 3.
    const int x = 2 * 16, y = 11 * 16;

    auto g = bright_game("far.map", 0, 1);
    Door* door = g->map->doors.at(0);
    // Motion decides before opening: a fully open door that has begun to close (motion -1) already
    // shows the moving colour.
    const struct {
        int opening, motion;
        Rgb lamp;
    } states[] = {{0, 0, shut}, {6, 1, moving}, {DOOR_OPEN, 0, open}, {DOOR_OPEN, -1, moving}};
    for (const auto& s : states) {
        door->opening = s.opening;
        door->motion = s.motion;
        g->draw(view, 320, 240);
        // The lamp is 4 pixels in the upper half of the switch's cell.
        EXPECT_EQ(count(s.lamp, x, y, x + 16, y + 8), 4) << s.opening << " " << s.motion;
        EXPECT_EQ(count(s.lamp, x, y + 8, x + 16, y + 16), 0) << "the lamp stays clear of the plate";
    }
    g->show_door_lamps = false;
    g->draw(view, 320, 240);
    // The door is still in the last state of the table, which did show a lamp, so its absence
    // comes from the setting.
    EXPECT_EQ(count(moving, x, y, x + 16, y + 16), 0);

    auto n = bright_game("near.map", 0, 1);
    n->draw(view, 320, 240);
    // Checks all three colours, so the result does not depend on the state the door starts in.
    for (Rgb lamp : {shut, moving, open}) EXPECT_EQ(count(lamp, x, y, x + 16, y + 16), 0);
}
