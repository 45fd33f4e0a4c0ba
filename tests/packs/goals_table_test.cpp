// SPDX-License-Identifier: GPL-3.0-or-later
// The shipped goals table: its text both ways, par from a recorded win, the
// medal rules and the lookup by pack and map.
#include <gtest/gtest.h>

#include "packs/goals_table.h"

namespace {

TEST(GoalsTable, ParIsTheWinPlusAQuarterRoundedUpToTheSecond) {
    struct Case {
        int frames;
        int par;
    } cases[] = {
        {926, 21},   // 16.66 s x 1.25 = 20.825
        {1000, 23},  // 18.00 s x 1.25 = 22.5
        {889, 20},   // 16.00 s x 1.25 = 20 exactly: no rounding up
        {890, 21},   // 16.02 s: just over, so the next second
        {1, 1},      // 0.01 s
        {0, PAR_UNKNOWN}, {-5, PAR_UNKNOWN},
    };
    for (const Case& c : cases) EXPECT_EQ(par_seconds_from_frames(c.frames), c.par) << c.frames;
}

TEST(GoalsTable, MedalsAtTheBoundaries) {
    // A play of n frames shows n x 18 / 10 hundredths; the medal goes by that.
    struct Case {
        int frames;  // -1: no finish
        int par;
        Medal medal;
    } cases[] = {
        {1667, 30, MEDAL_GOLD},             // 30.00 s: at par
        {1110, 30, MEDAL_GOLD},             // 19.98 s: under it
        {1668, 30, MEDAL_SILVER},           // 30.02 s: the next time a play can show
        {2500, 30, MEDAL_SILVER},           // 45.00 s: 150% of par
        {2501, 30, MEDAL_BRONZE},           // 45.01 s: just over
        {99999, 30, MEDAL_BRONZE},          // any finish
        {-1, 30, MEDAL_NONE},               // never finished
        {1000, PAR_UNKNOWN, MEDAL_BRONZE},  // a finish without a par
        {-1, PAR_UNKNOWN, MEDAL_NONE},
        {1000, PAR_UNWINNABLE, MEDAL_NONE},  // a ship that cannot win it gets none
    };
    for (const Case& c : cases)
        EXPECT_EQ(medal_for(c.frames, c.par), c.medal) << c.frames << " against " << c.par;
    EXPECT_STREQ(medal_name(MEDAL_SILVER), "SILVER");
    EXPECT_STREQ(medal_name(MEDAL_NONE), "");
}

TEST(GoalsTable, TextRoundTripsAndLooksUpByPackThenByMap) {
    GoalsTable table;
    table.titles = {{"levels.lp", "THE STOLEN SPHERES"}, {"training.lp", "FLIGHT SCHOOL"}};
    ParEntry a{"levels.lp", "cave.map", {27, PAR_UNKNOWN, PAR_UNWINNABLE}};
    ParEntry b{"training.lp", "cave.map", {40, 41, 42}};
    ParEntry c{"training.lp", "well.map", {60, 61, 62}};
    table.pars = {a, b, c};
    GoalsTable back;
    std::string fault;
    ASSERT_TRUE(goals_table_parse(goals_table_format(table), back, fault)) << fault;
    EXPECT_EQ(back.title_of("levels.lp"), "THE STOLEN SPHERES");
    EXPECT_EQ(back.title_of("mine.lp"), "");
    EXPECT_EQ(back.par_of("levels.lp", "cave.map", 0), 27);
    EXPECT_EQ(back.par_of("levels.lp", "cave.map", 1), PAR_UNKNOWN);
    EXPECT_EQ(back.par_of("levels.lp", "cave.map", 2), PAR_UNWINNABLE);
    EXPECT_EQ(back.par_of("training.lp", "cave.map", 2), 42);
    // A player's pack using a shipped cave borrows the first par listed for it.
    EXPECT_EQ(back.par_of("mine.lp", "well.map", 1), 61);
    EXPECT_EQ(back.par_of("mine.lp", "cave.map", 0), 27);
    EXPECT_EQ(back.par_of("mine.lp", "other.map", 0), PAR_UNKNOWN);
    EXPECT_EQ(back.par_of("levels.lp", "cave.map", 3), PAR_UNKNOWN);
}

TEST(GoalsTable, NewerKindsOfLinesAreSkippedAndMalformedOnesRefused) {
    GoalsTable table;
    std::string fault;
    ASSERT_TRUE(goals_table_parse(
        "# head\nmedal-colours gold\n\ntitle a.lp  TWO  WORDS  \r\npar a.lp m.map 1 2 3\n", table, fault));
    EXPECT_EQ(table.title_of("a.lp"), "TWO  WORDS");
    EXPECT_EQ(table.par_of("a.lp", "m.map", 2), 3);

    const char* bad[] = {
        "par a.lp m.map 1 2\n",      // a ship missing
        "par a.lp m.map 1 2 3 4\n",  // one too many
        "par a.lp m.map 1 0 3\n",    // no par of no time
        "par a.lp m.map 1 two 3\n",
        "title a.lp\n",  // no title
    };
    for (const char* text : bad) {
        table.titles = {{"left", "over"}};
        EXPECT_FALSE(goals_table_parse(std::string("title b.lp B\n") + text, table, fault)) << text;
        EXPECT_NE(fault.find("line 2"), std::string::npos) << fault;
        EXPECT_TRUE(table.titles.empty());
        EXPECT_TRUE(table.pars.empty());
    }
}

}  // namespace
