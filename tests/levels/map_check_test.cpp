// SPDX-License-Identifier: GPL-3.0-or-later
// The checker finds what would make a level unplayable, with the cell where
// it is; good levels, including ones that need doors and switches worked in
// the right order, pass.
#include <gtest/gtest.h>

#include "level_fixture.h"

namespace {

// The parts are joined with nothing between them, so header and picture must bring their own
// newlines. An empty header is fine: the source is then the background line, the map line and the
// picture rows.
std::string level(const std::string& header, const std::string& picture) {
    return "background 0\n" + header + "map\n" + picture;
}

struct Case {
    const char* what;
    std::string source;
    const char* message;  // nullptr: the level must pass
};

// The door cases turn on two phases. The ship flies down with the doors as they stand at the
// start, and carries the ball up with the doors linked to the ball changed over. A closed door
// linked to the ball is therefore no help on the way in, and an open one is shut on the way out. A
// door linked to a switch counts as a way out if the ball can get to that switch: two cases share
// their doors and differ in where the switch lies.
TEST(MapCheck, PlayableAndUnplayableLevels) {
    // Cells are named (column, row), counted from 0 at the top left of the picture, while tank
    // rows also count the 8 sky rows above it. The header line "tank 2 3 0" is thus reported as (2
    // 11 0) at cell (2, 3), since 3 + 8 = 11. A tank drawn as tt in columns 8 and 9 is placed by
    // the right one, column 9.
    const Case cases[] = {
        {"an open cave", level("", "####....####\n#..........#\n#..........#\n#....B.....#\n"
                                   "#..######..#\n############\n"),
         nullptr},
        {"no ball stand", level("", "####....####\n#..........#\n############\n"),
         "the map has no ball stand (tile 110)"},
        {"two ball stands", level("", "####....####\n#..........#\n#.B......B.#\n############\n"),
         "2 ball stands: cell (2, 2) cell (9, 2); the game puts the ball only on the first"},
        {"rock on top of the stand", level("", "###....###\n#........#\n#...#....#\n#...B....#\n##########\n"),
         "the cell above the ball stand at cell (4, 3) is not open"},
        {"ball sealed in", level("", "####....####\n#..........#\n#######....#\n#..B..#....#\n############\n"),
         "no way for the ship from its start to the ball at cell (3, 3)"},
        {"a shaft one cell wide", level("", "####.#######\n####.#######\n#..........#\n#....B.....#\n############\n"),
         "no way for the ship from its start to the ball"},
        {"a door only a switch could open, before the ball is taken",
         level("legend d door closed link a\nlegend a switch floor\n",
               "####dd####\n#........#\n#..B..a..#\n##########\n"),
         "no way for the ship from its start to the ball"},
        {"a door that taking the ball opens",
         level("legend d door closed link ball\n",
               "####..####\n#........#\n#........#\n####dd####\n#........#\n#..B.....#\n##########\n"),
         "no way for the ship from its start to the ball"},
        {"a door that taking the ball closes behind the ship",
         level("legend d door open link ball\n",
               "####dd####\n#........#\n#........#\n#..B.....#\n##########\n"),
         "no way for the ship to carry the ball from cell (3, 3) up to the top of the map"},
        {"a way out that opens when the ball is taken",
         level("legend d door open link ball\nlegend x door closed link ball\n",
               "####dd####xx####\n#..............#\n#..............#\n#....B.........#\n"
               "################\n"),
         nullptr},
        {"a way out opened by a switch the ball can press",
         level("legend o door open link ball\nlegend d door closed link a\nlegend a switch floor\n",
               "####oo####dd####\n#..............#\n#..............#\n#....B....a....#\n"
               "################\n"),
         nullptr},
        {"the same with the switch walled off",
         level("legend o door open link ball\nlegend d door closed link a\nlegend a switch floor\n",
               "####oo####dd####\n#..............#\n#..............#\n#....B.........#\n"
               "################\n#a##############\n"),
         "no way for the ship to carry the ball"},
        {"a switch the ball cannot reach",
         level("legend a switch floor\n",
               "####....####\n#..........#\n#....B.....#\n############\n#a.#########\n"
               "############\n"),
         "switch 1 at cell (1, 4) is out of the ball's reach"},
        {"a tank inside rock", level("tank 2 3 0\n", "####....####\n#..........#\n#....B.....#\n############\n"),
         "tank 1 (2 11 0) at cell (2, 3) is inside terrain"},
        {"a tank over a bottomless shaft",
         level("", "####....####\n#..........#\n#....B..tt.#\n#####.#...##\n#####.#...##\n"),
         "tank 1 (9 10 0) at cell (9, 2) has no ground below its hull in column 8"},
        {"a tank on the ground", level("", "####....####\n#..........#\n#tt..B.....#\n############\n"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFile map = compiled(c.source);
        std::string found = check_messages(map);
        // A good level must give no text at all. A bad one need only contain its message, so other
        // faults found in the same picture do not fail the case.
        if (c.message == nullptr)
            EXPECT_EQ(found, "");
        else
            EXPECT_NE(found.find(c.message), std::string::npos) << found;
    }
}

// Faults a compiled source cannot have, in map files written some other way.
TEST(MapCheck, DoorsLinksAndTanksOfHandWrittenMapFiles) {
    MapFile map = compiled(level("legend a switch floor\n",
                                 "####....####\n#..........#\n#....B..a..#\n############\n"));
    // The cells hold the picture without the sky, so in this map of 12 columns cell (2, 1) is at 1
    // * 12 + 2 = 14. The values are one less than in a map file, which writes the two door halves
    // as 114 and 115.
    map.cells[1 * 12 + 2] = 113;  // a left half with no right half
    // This entry goes with the left half just placed. Switches are numbered from 1 and the map has
    // one, so link 3 points at nothing.
    map.doors.push_back(MapDoorPair{0, 3});
    map.cells[1 * 12 + 9] = 114;  // a right half alone
    // The last column is 11, so column 40 is outside. Row 9 is picture row 1 (9 - 8) and would be
    // fine by itself.
    map.tanks.push_back(MapTank{40, 9, 0});
    // All the faults sit in one map and are looked for in one result, so the checker must go on
    // after the first it finds.
    std::string found = check_messages(map);
    EXPECT_NE(found.find("the door at cell (2, 1) has no right half (tile 114)"), std::string::npos) << found;
    EXPECT_NE(found.find("the door half at cell (9, 1) (tile 114) has no left half"), std::string::npos) << found;
    EXPECT_NE(found.find("the door at cell (2, 1) is linked to switch 3, but the map has only 1 switch"),
              std::string::npos)
        << found;
    EXPECT_NE(found.find("tank 1 (40 9 0) is off the map"), std::string::npos) << found;

    MapFile narrow = compiled(level("", ".\n.\nB\n#\n"));
    EXPECT_NE(check_messages(narrow).find("1 column wide"), std::string::npos);
}

// The checker's cells come with their place, so the build can point at the
// source picture.
TEST(MapCheck, FaultsAtCellsCarryTheCell) {
    MapFile map = compiled(level("", "###....###\n#........#\n#...#....#\n#...B....#\n##########\n"));
    std::vector<Diagnostic> problems = map_check(map, "x.map", tile_openness_by_rule());
    // This must hold before problems[0] is read. It also shows that a blocked stand is reported
    // once, with no second fault about a missing way to the ball.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_TRUE(problems[0].at_cell);
    EXPECT_EQ(problems[0].cell_column, 4);
    // The stand is at (4, 3), but the fault carries the cell of the rock above it, row 2, which is
    // the cell to change in the picture.
    EXPECT_EQ(problems[0].cell_row, 2);
}

}  // namespace
