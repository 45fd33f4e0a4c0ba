// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "world/world_fixture.h"

// A mine loaded from tile 132 survives one hit and, at the second, leaves a wreck tile in its
// cell.
TEST(Mine, LoadsFromItsTileAndIsWreckedByTwoHits) {
    TextMap t("3 3\n0 0 0\n0 132 0\n0 0 0\n0\n0\n");
    ASSERT_EQ(t.map.enemies.length(), 1);
    Enemy* mine = t.map.enemies.at(0);
    EXPECT_EQ(mine->kind, ENEMY_MINE);
    EXPECT_EQ(mine->hit_points, MINE_HIT_POINTS);
    EXPECT_EQ(t.map.bullet_hit(mine->x + 8, mine->y + 8, 1), 1);
    EXPECT_EQ(t.map.bullet_hit(mine->x + 8, mine->y + 8, 1), 2);
    // Text row 1 sits MAP_SKY_ROWS further down in the loaded map.
    EXPECT_EQ(t.map.tile_at(1, 1 + MAP_SKY_ROWS), WRECK_TILE);
}
