// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <vector>

#include "world/world_fixture.h"

namespace {

// Checks what a Map holds once it is built from a map file: its size, grid, background number and
// lists of records. The tests open a fixture file or hand a short text to TextMap, then compare
// fields and the lists, which records turns into indexable vectors. The file is one stream of
// numbers: width, height, cells, a pair for each door, a tank count with its triples, and last the
// background. Eight sky rows are added on top, so the first file row is row 8, and file number n
// becomes tile n - 1. Refused input must give the state expect_empty_map describes.
void expect_empty_map(const Map& map) {
    EXPECT_EQ(map.get_width(), 0);
    EXPECT_EQ(map.get_height(), 0);
    EXPECT_EQ(map.grid, nullptr);
    EXPECT_EQ(map.background, 0);
    EXPECT_TRUE(map.enemies.is_empty());
    EXPECT_TRUE(map.doors.is_empty());
    EXPECT_TRUE(map.switches.is_empty());
    EXPECT_TRUE(map.fuel_stations.is_empty());
}

}  // namespace

TEST(MapLoad, TwoByOneMapHasSkyRowsAndBallStand) {
    Map map(fixture_path("two_by_one.map").c_str());
    ASSERT_EQ(map.get_width(), 2);
    ASSERT_EQ(map.get_height(), 9);
    // The grid is stored row by row, so 8 sky rows of 2 cells are the first 16 entries.
    for (int i = 0; i < 16; i++) EXPECT_EQ(map.grid[i], -1) << "sky cell " << i;
    EXPECT_EQ(map.tile_at(0, 8), -1);
    EXPECT_EQ(map.tile_at(1, 8), TILE_BALL_STAND);
    EXPECT_EQ(map.background, 0);
    EXPECT_EQ(map.anim_tick, 0);
    EXPECT_EQ(map.anim_phase, 0);
    EXPECT_TRUE(map.enemies.is_empty());
    EXPECT_TRUE(map.smoke.is_empty());
    EXPECT_TRUE(map.smoke_sources.is_empty());

    int x = 0, y = 0;
    map.find_ball_stand(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 8);
}

TEST(MapLoad, MissingBallStandLeavesCallerCoordinates) {
    Map map(fixture_path("no_ball_stand.map").c_str());
    ASSERT_EQ(map.get_width(), 1);
    // find_ball_stand leaves x and y alone when there is no stand, so callers must set them first.
    // Neither 7 nor -3 is a cell of this one-column map, so a stray write would show.
    int x = 7, y = -3;
    map.find_ball_stand(x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, -3);
}

TEST(MapLoad, DoorsSwitchesStationsAndTanksInFileOrder) {
    Map map(fixture_path("machinery.map").c_str());
    ASSERT_EQ(map.get_width(), 4);
    ASSERT_EQ(map.get_height(), 11);

    // Door pairs follow the doors in row-major order, a 0 0 pair included.
    std::vector<Door*> doors = records(map.doors);
    ASSERT_EQ(doors.size(), 3u);
    // Columns are x, y, opening and link. x and y count cells, so y 8 is the first file row and y
    // 10 the third.
    const int expected_doors[3][4] = {{0, 8, 14, 2}, {2, 8, 0, 0}, {0, 10, 7, 1}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(doors[i]->x, expected_doors[i][0]) << "door " << i;
        EXPECT_EQ(doors[i]->y, expected_doors[i][1]) << "door " << i;
        EXPECT_EQ(doors[i]->opening, expected_doors[i][2]) << "door " << i;
        EXPECT_EQ(doors[i]->link, expected_doors[i][3]) << "door " << i;
        EXPECT_EQ(doors[i]->motion, 0) << "door " << i;
    }

    // Switches are numbered in the order met, whatever their tile.
    std::vector<Switch*> switches = records(map.switches);
    ASSERT_EQ(switches.size(), 3u);
    const int expected_switches[3][2] = {{0, 9}, {1, 9}, {3, 9}};
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(switches[i]->x, expected_switches[i][0]);
        EXPECT_EQ(switches[i]->y, expected_switches[i][1]);
        // Numbers start at 1, while the list index starts at 0.
        EXPECT_EQ(switches[i]->number, i + 1);
        EXPECT_EQ(switches[i]->lit, 0);
    }

    std::vector<FuelStation*> stations = records(map.fuel_stations);
    ASSERT_EQ(stations.size(), 1u);
    EXPECT_EQ(stations[0]->x, 2);
    EXPECT_EQ(stations[0]->y, 9);

    // The triple 3 10 0 is the third file row, since rows count the sky.
    std::vector<Enemy*> tanks = records(map.enemies);
    ASSERT_EQ(tanks.size(), 2u);
    EXPECT_EQ(tanks[0]->kind, ENEMY_TANK);
    // Tanks are placed in pixels, unlike doors and switches, which keep cell numbers: cell 3,10
    // becomes 3 * 16 = 48 and 10 * 16 = 160.
    EXPECT_EQ(tanks[0]->x, 48);
    EXPECT_EQ(tanks[0]->y, 160);
    EXPECT_EQ(tanks[0]->tank_type, 0);
    EXPECT_EQ(tanks[0]->hit_points, 10);
    EXPECT_EQ(tanks[0]->state, 1);
    EXPECT_EQ(tanks[0]->fire_clock, 0);
    EXPECT_EQ(tanks[0]->tilt, 0);
    EXPECT_EQ(tanks[0]->aim, 90);
    // The list keeps the file order, not the grid order: this tank stands at cell 1,9, above and
    // left of the first one.
    EXPECT_EQ(tanks[1]->x, 16);
    EXPECT_EQ(tanks[1]->y, 144);
    EXPECT_EQ(tanks[1]->tank_type, 3);

    EXPECT_EQ(map.background, 1);
}

TEST(MapLoad, WeaponTilesBecomeEnemiesInRowMajorOrderBeforeTanks) {
    struct Case {
        int tile;
        int kind;
        int direction;
        int hit_points;
    };
    // The tile alone decides kind, direction and hit points. The four pictures of a weapon need
    // not be neighbours in the sheet: the cannon's directions 0 to 3 include tiles 176, 217, 238
    // and 179.
    const std::vector<Case> cases = {
        {176, ENEMY_CANNON, 0, 4},       {179, ENEMY_CANNON, 3, 4},
        {217, ENEMY_CANNON, 1, 4},       {238, ENEMY_CANNON, 2, 4},
        {196, ENEMY_FAST_CANNON, 0, 8},  {199, ENEMY_FAST_CANNON, 3, 8},
        {154, ENEMY_TURRET, 0, 12},      {155, ENEMY_TURRET, 1, 12},
        {174, ENEMY_TURRET, 2, 12},      {175, ENEMY_TURRET, 3, 12},
        {386, ENEMY_SMART_TURRET, 0, 12}, {387, ENEMY_SMART_TURRET, 1, 12},
        {406, ENEMY_SMART_TURRET, 2, 12}, {407, ENEMY_SMART_TURRET, 3, 12},
    };
    // Width 20: the first file row starts at cell 160, so the turret fire
    // clocks show the cell index modulo 128. One tank comes last.
    const int w = 20;
    std::string text = "20 2\n";
    // The file holds tile + 1, because 0 stands for an empty cell.
    for (size_t i = 0; i < cases.size(); i++) text += std::to_string(cases[i].tile + 1) + " ";
    // The 14 weapons leave 26 of the 40 cells to fill. Cell 30 gets 111, which is tile 110 and no
    // weapon, so it must not add an enemy.
    for (size_t i = cases.size(); i < 40; i++) text += (i == 30 ? "111 " : "0 ");
    // There are no doors, hence no pairs: the tank count follows the cells at once, then the
    // triple x 5, row 9, type 2, and background 0.
    text += "\n1\n5 9 2\n0\n";
    TextMap t(text);

    std::vector<Enemy*> got = records(t.map.enemies);
    ASSERT_EQ(got.size(), cases.size() + 1);
    for (size_t i = 0; i < cases.size(); i++) {
        SCOPED_TRACE("tile " + std::to_string(cases[i].tile));
        // The index counts the sky rows: the first turret is case 6, so its cell is 8 * 20 + 6 =
        // 166 and its state 166 % 128 = 38.
        int cell = 8 * w + (int)i;
        EXPECT_EQ(got[i]->kind, cases[i].kind);
        EXPECT_EQ(got[i]->direction, cases[i].direction);
        EXPECT_EQ(got[i]->hit_points, cases[i].hit_points);
        EXPECT_EQ(got[i]->x, 16 * (int)i);
        EXPECT_EQ(got[i]->y, 128);
        bool turret = cases[i].kind == ENEMY_TURRET || cases[i].kind == ENEMY_SMART_TURRET;
        EXPECT_EQ(got[i]->state, turret ? cell % 128 : 0);
        EXPECT_EQ(got[i]->aim, 0);
        EXPECT_EQ(got[i]->tilt, 0);
        // The weapon's picture stays in the grid.
        EXPECT_EQ(t.map.tile_at((int)i, 8), cases[i].tile);
    }
    EXPECT_EQ(got.back()->kind, ENEMY_TANK);
    EXPECT_EQ(got.back()->tank_type, 2);
}

TEST(MapLoad, NumbersReadWithAutomaticBase) {
    // "02 01", then 010 (octal 8: tile 7) and 0x6F (tile 110), N "00",
    // background "02".
    Map map(fixture_path("octal.map").c_str());
    ASSERT_EQ(map.get_width(), 2);
    ASSERT_EQ(map.get_height(), 9);
    EXPECT_EQ(map.tile_at(0, 8), 7);
    EXPECT_EQ(map.tile_at(1, 8), 110);
    EXPECT_EQ(map.background, 2);
}

TEST(MapLoad, LeadingZeroEndsAtTheFirstNonOctalDigit) {
    // "08" is 0 and then 8, as "%i" reads it: tiles -1 and 7.
    TextMap t("2 1 08\n0 0\n");
    // The single token fills both cells of this 2 x 1 map, so the next line still supplies the
    // tank count and the background.
    EXPECT_EQ(t.map.tile_at(0, 8), -1);
    EXPECT_EQ(t.map.tile_at(1, 8), 7);
}

TEST(MapLoad, BackgroundIsZeroWithoutFinalNumber) {
    Map map(fixture_path("no_background.map").c_str());
    ASSERT_EQ(map.get_width(), 2);
    EXPECT_EQ(map.background, 0);
}

TEST(MapLoad, RefusedSizesGiveTheEmptyMap) {
    // The sky rows count towards the limits. The last text gives 262136 + 8 = 262144 cells, well
    // below the million allowed, so only its side length can refuse it.
    const char* texts[] = {
        "",                    // nothing at all
        "5",                   // height missing
        "x 3 0 0 0",           // width unreadable
        "0 3\n",               // zero width
        "3 0\n",               // zero height
        "-2 3 0 0 0 0 0 0",    // negative width
        "3 -1\n",              // negative height
        "1000 993\n",          // 1000 x 1001 cells: just over the limit
        "99999999999999999999 1\n",  // beyond any int
        "1 262136\n",          // fits the cell count, but a side too long
    };
    for (const char* text : texts) {
        SCOPED_TRACE(std::string("file \"") + text + "\"");
        TextMap t(text);
        expect_empty_map(t.map);
    }
}

TEST(MapLoad, LargestAcceptedGridIsAllocated) {
    // 1000 x (992 + 8) cells is exactly the limit; the cells are not in the
    // file and stay empty.
    TextMap t("1000 992\n");
    ASSERT_EQ(t.map.get_width(), 1000);
    ASSERT_EQ(t.map.get_height(), 1000);
    // The last cell of the grid shows that the empty value reaches the end of the allocation.
    EXPECT_EQ(t.map.tile_at(999, 999), -1);
}

TEST(MapLoad, FilesThatAreNotRegularGiveTheEmptyMap) {
    TempDir dir;
    std::string fifo = dir.file("pipe.map");
    // The FIFO and the folder must really exist, or the loop would only repeat the missing-file
    // case.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::string folder = dir.file("folder.map");
    ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);

    // A FIFO with no writer must neither block nor be read.
    const std::string paths[] = {fifo, folder, dir.file("missing.map"), ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        Map map(path.c_str());
        expect_empty_map(map);
    }
    // Null needs its own check, since a std::string in the list above cannot be built from it.
    Map none(nullptr);
    expect_empty_map(none);
}

TEST(MapLoad, BadTileNumbersBecomeEmptyCells) {
    // 501 and -1 are outside 0..500; a huge number too.
    TextMap t("5 1 1 501 -1 500 99999999999\n0 0\n");
    ASSERT_EQ(t.map.get_width(), 5);
    EXPECT_EQ(t.map.tile_at(0, 8), 0);
    EXPECT_EQ(t.map.tile_at(1, 8), -1);
    EXPECT_EQ(t.map.tile_at(2, 8), -1);
    // A number out of range costs only its own cell: the reader goes on, and 500, the highest
    // accepted, still lands in cell 3 as tile 499.
    EXPECT_EQ(t.map.tile_at(3, 8), 499);
    EXPECT_EQ(t.map.tile_at(4, 8), -1);
}

TEST(MapLoad, ReadingStopsAtTheFirstUnreadableNumber) {
    // The cells after "oops" are never read: empty, and the door made from
    // the first cell gets 0 0, no tanks, background 0.
    TextMap t("4 1 114 115 oops 178\n9 1\n1 2 9 0\n2\n");
    ASSERT_EQ(t.map.get_width(), 4);
    EXPECT_EQ(t.map.tile_at(0, 8), TILE_DOOR_LEFT);
    EXPECT_EQ(t.map.tile_at(1, 8), TILE_DOOR_RIGHT);
    EXPECT_EQ(t.map.tile_at(2, 8), -1);
    EXPECT_EQ(t.map.tile_at(3, 8), -1);
    std::vector<Door*> doors = records(t.map.doors);
    // A door covers two tiles but makes one record, so it also takes only one pair from the file.
    ASSERT_EQ(doors.size(), 1u);
    EXPECT_EQ(doors[0]->opening, 0);
    EXPECT_EQ(doors[0]->link, 0);
    // Had reading resumed after the bad word, the triple 2 9 0 would have made a tank and the last
    // 2 the background.
    EXPECT_TRUE(t.map.enemies.is_empty());
    EXPECT_EQ(t.map.background, 0);
}

TEST(MapLoad, DoorOpeningFromTheFileIsClamped) {
    TextMap t("6 1 114 115 114 115 114 115\n40 1\n-5 2\n16 3\n0\n");
    std::vector<Door*> doors = records(t.map.doors);
    ASSERT_EQ(doors.size(), 3u);
    // Openings are held to 0..16: 40 drops to 16, -5 rises to 0, and 16 itself stays. The links
    // beside them are kept.
    EXPECT_EQ(doors[0]->opening, 16);
    EXPECT_EQ(doors[1]->opening, 0);
    EXPECT_EQ(doors[2]->opening, 16);
    EXPECT_EQ(doors[0]->link, 1);
    EXPECT_EQ(doors[1]->link, 2);
}

TEST(MapLoad, TankListStopsAtWhatCanBeRead) {
    struct Case {
        const char* tanks;
        size_t count;
    };
    // The count is only an upper bound. A tank is added for each complete triple, so in the second
    // case 1 9 0 counts and the lone 2 9 does not.
    const Case cases[] = {
        {"3 1 9 0 2 9 1 0 9 2", 3},
        {"999999999 1 9 0 2 9", 1},  // huge count, one complete triple
        {"2 1 9 0 2 9", 1},            // second triple incomplete
        {"-4 1 9 0", 0},
        {"", 0},                       // count missing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tanks);
        // Two empty cells and no doors, so the text under test starts exactly where the tank count
        // is read.
        TextMap t(std::string("2 1 0 0\n") + c.tanks + "\n");
        ASSERT_EQ(t.map.get_width(), 2);
        EXPECT_EQ(records(t.map.enemies).size(), c.count);
    }
}

TEST(MapLoad, FarAwayTanksAreKeptWithinSafeLimits) {
    TextMap t("2 1 0 0\n3\n999999999 -999999999 0\n-5 40 1\n0 9 -7\n");
    std::vector<Enemy*> tanks = records(t.map.enemies);
    ASSERT_EQ(tanks.size(), 3u);
    // The limit applies to the cell number, before it is multiplied by 16 into pixels, and works
    // on both sides of zero.
    EXPECT_EQ(tanks[0]->x, MAP_TANK_CELL_LIMIT * 16);
    EXPECT_EQ(tanks[0]->y, -MAP_TANK_CELL_LIMIT * 16);
    // Positions outside the grid but within the limit are kept as they are.
    EXPECT_EQ(tanks[1]->x, -80);
    EXPECT_EQ(tanks[1]->y, 640);
    // The type is not clamped, so code that draws or moves tanks must cope with values such as -7.
    EXPECT_EQ(tanks[2]->tank_type, -7);

    // Drawing and a frame with them stay inside every picture and the grid.
    TestSheet sheet;
    sheet.fill_with_ids();
    SDL_Surface* view = make_canvas(320, 240);
    ASSERT_NE(view, nullptr);
    // The view covers x -200 to 119 and y 0 to 239. It reaches left of the grid and takes in the
    // third tank, at 0,144, with its odd type.
    t.map.draw(view, sheet.set(), -200, 0, 320, 240);
    for (int i = 0; i < 3; i++) t.map.cycle(0, 0, 0, 0, sheet.set());
    SDL_FreeSurface(view);
    // Tanks outside the grid are not dropped by a frame.
    EXPECT_EQ(records(t.map.enemies).size(), 3u);
}

TEST(MapName, OnlyBareNamesAreSafe) {
    struct Case {
        std::string name;
        bool safe;
    };
    // Refused are null, the empty name, the two directory names, names with a slash, and names
    // over 255 characters. Leading dots alone are no reason: three dots are an ordinary name.
    const Case cases[] = {
        {"level1.map", true},
        {".hidden", true},
        {"...", true},
        {std::string(255, 'a'), true},
        {std::string(256, 'a'), false},
        {"", false},
        {".", false},
        {"..", false},
        {"../vexorb.cfg", false},
        {"sub/level.map", false},
        {"/etc/passwd", false},
        {"trailing/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(map_name_is_safe(c.name.c_str()), c.safe) << c.name;
    EXPECT_FALSE(map_name_is_safe(nullptr));
}
