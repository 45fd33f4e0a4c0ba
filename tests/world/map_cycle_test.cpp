// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "world/world_fixture.h"

namespace {

void set_cell(Map& map, int column, int row, int tile) { map.grid[row * map.width + column] = tile; }

}  // namespace

TEST(MapCycle, AnimationClockRunsTwentyFiveTicksPerPhaseAndEightPhases) {
    TestSheet mask;
    Map map(nullptr);
    for (int i = 0; i < 24; i++) map.cycle(0, 0, 0, 0, mask.set());
    EXPECT_EQ(map.anim_tick, 24);
    EXPECT_EQ(map.anim_phase, 0);
    map.cycle(0, 0, 0, 0, mask.set());
    EXPECT_EQ(map.anim_tick, 0);
    EXPECT_EQ(map.anim_phase, 1);
    for (int i = 25; i < 199; i++) map.cycle(0, 0, 0, 0, mask.set());
    EXPECT_EQ(map.anim_tick, 24);
    EXPECT_EQ(map.anim_phase, 7);
    map.cycle(0, 0, 0, 0, mask.set());
    EXPECT_EQ(map.anim_tick, 0);
    EXPECT_EQ(map.anim_phase, 0);
}

TEST(MapCycle, BulletsFiredInAFrameGoInFrontAndMoveFromTheNextFrame) {
    // Two cannons facing up on row 10; the ship is inside both bands.
    TestSheet mask;
    TextMap t("3 3\n0 0 0\n0 0 0\n177 0 177\n0\n");
    std::vector<Enemy*> cannons = records(t.map.enemies);
    ASSERT_EQ(cannons.size(), 2u);

    t.map.cycle(24, 100, 0, 0, mask.set());
    std::vector<Enemy*> after = records(t.map.enemies);
    ASSERT_EQ(after.size(), 4u);
    // The one fired later stands first; neither has moved yet.
    EXPECT_EQ(after[0]->kind, ENEMY_BULLET);
    EXPECT_EQ(after[0]->x, (32 + 8) * 512);
    EXPECT_EQ(after[1]->kind, ENEMY_BULLET);
    EXPECT_EQ(after[1]->x, 8 * 512);
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(after[i]->y, 160 * 512);
        EXPECT_EQ(after[i]->vy, -512);
        EXPECT_EQ(after[i]->state, 12);
    }
    EXPECT_EQ(after[2], cannons[0]);
    EXPECT_EQ(after[3], cannons[1]);

    t.map.cycle(24, 100, 0, 0, mask.set());
    EXPECT_EQ(after[0]->y, 159 * 512);
    EXPECT_EQ(after[0]->state, 11);
    EXPECT_EQ(after[1]->y, 159 * 512);
    EXPECT_EQ(records(t.map.enemies).size(), 4u);
}

TEST(MapCycle, BulletProbeSeesEverythingButTheBulletItself) {
    // One-pixel bullet masks at the picture's centre; tile 5 is solid rock.
    TestSheet mask;
    mask.pixel(ENEMY_BULLET_SPRITE, 8, 8, 0xFFFFFF);
    mask.fill(5, 0xFFFFFF);
    // The first burst frame: a bullet that burst earlier in the pass is
    // still solid to the bullets after it.
    mask.fill(243, 0xFFFFFF);
    struct Shot {
        int px, py;
    };
    struct Case {
        const char* name;
        std::vector<Shot> bullets;
        bool rock;  // tile 5 at cell (1, 8), pixels 16..31 x 128..143
        bool collided;
    };
    const Case cases[] = {
        {"alone in open space", {{40, 140}}, false, false},
        {"two on the same pixel", {{40, 140}, {40, 140}}, false, true},
        {"two one pixel apart", {{40, 140}, {41, 140}}, false, false},
        {"over rock", {{20, 130}}, true, true},
        {"beside rock", {{33, 130}}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextMap t(empty_map_text(4, 4));
        if (c.rock) set_cell(t.map, 1, 8, 5);
        std::vector<Enemy*> bullets;
        for (const Shot& s : c.bullets) {
            Enemy* b = add_enemy(t.map, ENEMY_BULLET, s.px * 512, s.py * 512, 1);
            b->vx = 100;
            bullets.push_back(b);
        }
        t.map.cycle(0, 0, 0, 0, mask.set());
        for (Enemy* b : bullets) {
            // A collided bullet starts its burst where it is.
            EXPECT_EQ(b->state, c.collided ? -1 : 0);
            EXPECT_EQ(b->x % 512, c.collided ? 0 : 100);
        }
    }
}

TEST(MapCycle, FinishedRecordsStayVisibleUntilThePassEnds) {
    // The first bullet leaves the map in this frame, yet the bullet after it
    // in the list still bursts on its picture; after the frame only the
    // second bullet is left.
    TestSheet mask;
    mask.fill(ENEMY_BULLET_SPRITE, 0xFFFFFF);
    TextMap t(empty_map_text(4, 4));
    add_enemy(t.map, ENEMY_BULLET, -1, 140 * 512, 1);
    Enemy* bullet = add_enemy(t.map, ENEMY_BULLET, 10 * 512, 140 * 512, 1);
    t.map.cycle(0, 0, 0, 0, mask.set());
    EXPECT_EQ(bullet->state, -1);
    std::vector<Enemy*> left = records(t.map.enemies);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0], bullet);
}

TEST(MapCycle, RecordsEndingInAFrameAreRemovedAndTheRestKeepTheirOrder) {
    TestSheet mask;
    TextMap t(empty_map_text(4, 4));
    Enemy* wreck = add_enemy(t.map, ENEMY_TANK_WRECK, -1000, -1000, 0, 47);
    add_enemy(t.map, ENEMY_BULLET_BURST, 10, 130, 1, 47);
    Enemy* cannon = add_enemy(t.map, ENEMY_CANNON, 0, 128, 4, 5);
    add_enemy(t.map, ENEMY_CANNON, 16, 128, 4, -1);  // destroyed last frame
    // Leaves the map: removed although it is the last of the list.
    Enemy* gone = add_enemy(t.map, ENEMY_BULLET, -1, 140 * 512, 1);
    gone->vx = -1;
    t.map.cycle(0, 0, 0, 0, mask.set());
    std::vector<Enemy*> left = records(t.map.enemies);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], wreck);
    EXPECT_EQ(left[1], cannon);
    EXPECT_EQ(cannon->state, 4);
    // A wreck counts up to 48 and then rests there.
    EXPECT_EQ(wreck->state, 48);
    t.map.cycle(0, 0, 0, 0, mask.set());
    EXPECT_EQ(wreck->state, 48);
    EXPECT_EQ(records(t.map.enemies).size(), 2u);
}

TEST(MapCycle, GroundProbeMeasuresBelowBothSidesAndTestsTheWalls) {
    // Tile 5 is solid, tile 6 has only its bottom row solid.
    TestSheet mask;
    mask.fill(5, 0xFFFFFF);
    for (int x = 0; x < 16; x++) mask.pixel(6, x, 15, 0xFFFFFF);
    mask.fill(240, 0xFFFFFF);
    struct Cell {
        int column, row, tile;
    };
    struct Case {
        const char* name;
        int tank_x, tank_y;
        std::vector<Cell> cells;
        int ground_left, ground_right;
        bool wall_left, wall_right;
    };
    // Cells are 16 pixels; the probe columns are x - 8 and x + 8.
    const Case cases[] = {
        {"flat ground 16 below", 40, 144, {{2, 10, 5}, {3, 10, 5}}, 3, 3, false, false},
        {"nothing in reach", 40, 144, {}, 19, 19, false, false},
        {"standing in the ground", 40, 160, {{2, 10, 5}, {3, 10, 5}}, -13, -13, false, false},
        {"ground at the last probed row", 40, 144, {{2, 10, 5}, {3, 10, 6}}, 3, 18, false, false},
        {"ground one row too deep", 40, 143, {{3, 10, 6}}, 19, 19, false, false},
        {"walls on both sides", 40, 144, {{1, 8, 5}, {3, 8, 5}}, 19, 19, true, true},
    };
    SDL_Surface* b = make_canvas(64, 64);
    ASSERT_NE(b, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextMap t(empty_map_text(6, 4));
        for (const Cell& cell : c.cells) set_cell(t.map, cell.column, cell.row, cell.tile);
        // Enemies are not terrain: a solid burst under the tank is not seen.
        add_enemy(t.map, ENEMY_BULLET_BURST, c.tank_x - 8, c.tank_y + 4, 1);
        Enemy tank;
        tank.kind = ENEMY_TANK;
        tank.x = c.tank_x;
        tank.y = c.tank_y;
        int ground_left = 0, ground_right = 0;
        bool wall_left = false, wall_right = false;
        t.map.probe_ground(&tank, mask.set(), b, ground_left, ground_right, wall_left, wall_right);
        EXPECT_EQ(ground_left, c.ground_left);
        EXPECT_EQ(ground_right, c.ground_right);
        EXPECT_EQ(wall_left, c.wall_left);
        EXPECT_EQ(wall_right, c.wall_right);
    }
    SDL_FreeSurface(b);
}

TEST(MapCycle, TanksAreNeverRemovedByTheFrame) {
    TestSheet mask;
    TextMap t("2 2 0 0 0 0\n2\n0 8 0\n1 8 3\n0\n");
    for (int i = 0; i < 5; i++) t.map.cycle(0, 0, 0, 0, mask.set());
    std::vector<Enemy*> left = records(t.map.enemies);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0]->kind, ENEMY_TANK);
    EXPECT_EQ(left[1]->kind, ENEMY_TANK);
}
