// SPDX-License-Identifier: GPL-3.0-or-later
// A compiled source loads in the game exactly as drawn: cells, weapons,
// doors with their settings, switch numbers, fuel stations, tanks and the
// background, with the sky rows the loader adds.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "support/list_records.h"
#include "support/temp_dir.h"
#include "world/map.h"

namespace {

// Takes a source file along the whole route the game uses: read, compile against the fixture's
// terrain, write to disk, then load with Map's own constructor. The object owns map and deletes it
// in the destructor, so use it in place and never copy it.
struct Loaded {
    TempDir dir;
    MapFile file;
    Map* map = nullptr;

    explicit Loaded(const std::string& source_path) {
        MapSource source;
        Diagnostic error;
        // The && chain stops at the first step that fails, so error still holds that step's
        // message when it is printed. The check below is an EXPECT because gtest's fatal ASSERT
        // returns from the function, which a constructor cannot do.
        bool ok = map_source_read(source_path, source, error) &&
                  map_compile(source, fixture_terrain(), file, error) &&
                  map_file_write(dir.file("level.map"), file, error);
        EXPECT_TRUE(ok) << diagnostic_text(error);
        map = new Map(dir.file("level.map").c_str());
    }
    ~Loaded() { delete map; }
};

TEST(RoundTrip, CompiledSourceLoadsAsDrawn) {
    Loaded level(level_fixture_path("roundtrip.lvl"));
    Map& m = *level.map;
    ASSERT_EQ(m.get_width(), 12);
    // The picture has 8 rows and the loader puts the sky above them, so every row number below
    // counts from the top of the sky. The first picture row is row 8 and the last is row 15.
    ASSERT_EQ(m.get_height(), 8 + MAP_SKY_ROWS);
    for (int r = 0; r < MAP_SKY_ROWS; r++)
        for (int c = 0; c < 12; c++) EXPECT_EQ(m.tile_at(c, r), -1);
    struct Expected {
        int c, r, tile;
    } tiles[] = {
        {5, 8, 113},  {6, 8, 114},  {1, 9, 174},  {10, 9, 175}, {1, 11, 176}, {3, 11, 386},
        {5, 11, 110}, {9, 11, 239}, {5, 12, 113}, {6, 12, 114}, {9, 12, 196}, {0, 13, 118},
        {5, 13, 132}, {6, 13, 133}, {5, 14, 134}, {6, 14, 135}, {3, 15, 136}, {2, 10, -1},
    };
    // A tile of -1 is an empty cell, as at (2, 10).
    for (const Expected& e : tiles) EXPECT_EQ(m.tile_at(e.c, e.r), e.tile) << e.c << "," << e.r;
    // Every other cell of the picture's frame is rock from the vocabulary.
    EXPECT_GE(m.tile_at(0, 8), 0);
    EXPECT_LT(m.tile_at(0, 8), 24);

    int col = -1, row = -1;
    m.find_ball_stand(col, row);
    EXPECT_EQ(col, 5);
    EXPECT_EQ(row, 11);

    // Weapon positions are in pixels, 16 to a cell, and are listed row by row as the picture is
    // scanned. For example 160, 144 is cell (10, 9), where the tile table above expects 175.
    struct Weapon {
        int kind, x, y, direction;
    } weapons[] = {
        {ENEMY_TURRET, 16, 144, 2},       {ENEMY_TURRET, 160, 144, 3}, {ENEMY_CANNON, 16, 176, 0},
        {ENEMY_SMART_TURRET, 48, 176, 0}, {ENEMY_CANNON, 144, 176, 3}, {ENEMY_FAST_CANNON, 144, 192, 0},
    };
    std::vector<Enemy*> enemies = records(m.enemies);
    // Six weapons and two tanks. This must be an ASSERT, since the code below indexes up to
    // enemies[7].
    ASSERT_EQ(enemies.size(), 8u);
    for (size_t i = 0; i < 6; i++) {
        EXPECT_EQ(enemies[i]->kind, weapons[i].kind) << i;
        EXPECT_EQ(enemies[i]->x, weapons[i].x) << i;
        EXPECT_EQ(enemies[i]->y, weapons[i].y) << i;
        EXPECT_EQ(enemies[i]->direction, weapons[i].direction) << i;
    }
    // The tank drawn in the picture comes first, then the header's.
    EXPECT_EQ(enemies[6]->kind, ENEMY_TANK);
    EXPECT_EQ(enemies[6]->x, 160);
    EXPECT_EQ(enemies[6]->y, 14 * 16);
    EXPECT_EQ(enemies[6]->tank_type, 0);
    EXPECT_EQ(enemies[7]->kind, ENEMY_TANK);
    EXPECT_EQ(enemies[7]->x, 48);
    EXPECT_EQ(enemies[7]->y, 14 * 16);
    EXPECT_EQ(enemies[7]->tank_type, 3);

    std::vector<Door*> doors = records(m.doors);
    ASSERT_EQ(doors.size(), 2u);
    // Doors, switches and fuel stations give their place in cells, unlike the enemies' pixels.
    // This door at (5, 8) is the left half of the 113 and 114 pair.
    EXPECT_EQ(doors[0]->x, 5);
    EXPECT_EQ(doors[0]->y, 8);
    EXPECT_EQ(doors[0]->opening, 14);
    EXPECT_EQ(doors[0]->link, 0);
    EXPECT_EQ(doors[1]->y, 12);
    EXPECT_EQ(doors[1]->opening, 0);
    EXPECT_EQ(doors[1]->link, 2) << "switch 'a' is the second switch in row-major order";

    std::vector<Switch*> switches = records(m.switches);
    ASSERT_EQ(switches.size(), 2u);
    EXPECT_EQ(switches[0]->x, 0);
    EXPECT_EQ(switches[0]->y, 13);
    EXPECT_EQ(switches[0]->number, 1);
    EXPECT_EQ(switches[1]->x, 3);
    EXPECT_EQ(switches[1]->y, 15);
    EXPECT_EQ(switches[1]->number, 2);

    std::vector<FuelStation*> stations = records(m.fuel_stations);
    // The four tiles 132 to 135 make one station, placed at its top left cell.
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_EQ(stations[0]->x, 5);
    EXPECT_EQ(stations[0]->y, 13);
    EXPECT_EQ(m.background, 2);
}

}  // namespace
