// SPDX-License-Identifier: GPL-3.0-or-later
// The goals table the build ships: par from the pack's own notes, from the
// recorded wins or none, and the packs' titles.
#include <gtest/gtest.h>

#include "levels/goals_source.h"

namespace {

PackLevel level(const char* map) {
    PackLevel l;
    l.map_file = map;
    return l;
}

TEST(GoalsSource, ParComesFromTheNoteTheWinOrNothing) {
    PackLevel a = level("a.map");
    a.par_seconds[1] = 50;  // the designer's own, though a win exists
    a.unwinnable.push_back(PackUnwinnable{2, "too heavy", 9});
    PackLevel b = level("b.map");
    std::vector<GoalsPack> packs = {{"one.lp", {a, b}}, {"two.lp", {b}}};
    // Two wins of b.map with ship 0: the faster one counts.
    std::string wins = "a.map 0 926\na.map 1 100\na.map 2 500\nb.map 0 2000\nb.map 0 1000\nb.map 1 1000\n";
    GoalsTable table;
    std::vector<std::string> warnings;
    std::vector<std::string> faults = goals_build(packs, "one.lp FIRST\n", wins, table, warnings);
    EXPECT_TRUE(faults.empty());
    ASSERT_EQ(table.pars.size(), 3u);
    EXPECT_EQ(table.par_of("one.lp", "a.map", 0), 21);  // 16.66 s + 25%
    EXPECT_EQ(table.par_of("one.lp", "a.map", 1), 50);
    EXPECT_EQ(table.par_of("one.lp", "a.map", 2), PAR_UNWINNABLE);
    EXPECT_EQ(table.par_of("two.lp", "b.map", 0), 23);  // 18.00 s + 25%
    EXPECT_EQ(table.par_of("two.lp", "b.map", 2), PAR_UNKNOWN);
    // b.map has no win with ship 2, in either pack.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("b.map has no recorded win with ship 2"), std::string::npos) << warnings[0];
    EXPECT_EQ(table.title_of("one.lp"), "FIRST");
}

TEST(GoalsSource, TitlesThePackScreenCannotShowAndBadWinsAreFaults) {
    std::vector<GoalsPack> none;
    GoalsTable table;
    std::vector<std::string> warnings;
    struct Case {
        const char* titles;
        const char* wins;
        const char* fault;
    } cases[] = {
        {"a.lp Lower case\n", "", "titles, line 1"},
        {"# head\na.lp ABCDEFGHIJKLMNOPQRSTUV\n", "", "titles, line 2: a title is 1 to 21"},
        {"a.lp\n", "", "titles, line 1"},
        {"", "a.map 3 100\n", "wins, line 1"},
        {"", "a.map 0 0\n", "wins, line 1"},
        {"", "a.map 0\n", "wins, line 1"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults = goals_build(none, c.titles, c.wins, table, warnings);
        ASSERT_EQ(faults.size(), 1u) << c.titles << c.wins;
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

}  // namespace
