// SPDX-License-Identifier: GPL-3.0-or-later
// The warnings point at what reads as a bug to a player though the level can
// be played: tight passages, door posts in the way, guns firing from outside
// the view, a start over rock. And the shipped packs keep within one tank.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "levels/map_check_warnings.h"
#include "levels/warning_marks.h"

namespace {

std::string level(const std::string& header, const std::string& picture) {
    return "background 0\n" + header + "map\n" + picture;
}

// Gives the messages one to a line, in the order they were reported, and an empty string when
// there are none.
std::string warnings_of(const std::string& source) {
    std::string out;
    for (const Diagnostic& d : map_warnings(compiled(source), "test.map", tile_openness_by_rule()))
        out += d.message + "\n";
    return out;
}

// A wide room under a wide mouth: the frame the cases below change.
const std::string room =
    "####........####\n"
    "#..............#\n"
    "#..............#\n"
    "#..............#\n"
    "#......B.......#\n"
    "################\n";

// Twenty rows of open cave with the ball at the bottom: tall enough for
// the view not to show it all.
std::string tall_room = [] {
    // These rows have no mouth of their own. A case puts its top rows in front, so the picture
    // rows here are shifted down by as many rows as the case adds.
    std::string rows;
    for (int r = 0; r < 20; r++) rows += "#..............#\n";
    return rows + "#.............B#\n################\n";
}();

struct Case {
    const char* what;
    std::string source;
    const char* warning;  // nullptr: no warning at all
};

// Cells are (column, row) from 0 in the picture. A spot of several cells is named by one of them:
// the four d letters in columns 6 to 9 of row 3 are reported at (6, 3). The quiet cases stand
// beside near twins that warn, such as one door against two, or a cannon in a low room against one
// far below, so that a rule made too broad fails as well as one made too narrow.
TEST(MapWarnings, WhatADesignerShouldLookAt) {
    // The gun messages are cut off after "can hit the ship at", which leaves the ship's own
    // position out of the test. The gun's cell is still checked.
    const Case cases[] = {
        {"a wide room under a wide mouth", level("", room), nullptr},
        {"a notch two cells high in a wall is no passage",
         level("", "####........####\n#..............#\n##.............#\n"
                   "#..............#\n##.............#\n#......B.......#\n################\n"),
         nullptr},
        {"a shaft two cells wide",
         level("", "#####......#####\n#######..#######\n#######..#######\n#..............#\n"
                   "#......B.......#\n################\n"),
         "warning: the way is narrower than 3 cells at cell (7, 1)"},
        {"a tunnel two cells high",
         level("", "#####......#####\n#####......#####\n#####......#####\n#####......#####\n"
                   "#####..........#\n#####..........#\n#####......#####\n#####..B...#####\n"
                   "################\n"),
         "warning: the way is narrower than 3 cells at cell (11, 4)"},
        {"one door across a shaft narrowed to it",
         level("legend d door open link ball\n",
               "####........####\n####........####\n####........####\n#######dd#######\n"
               "#..............#\n#......B.......#\n################\n"),
         nullptr},
        {"two doors side by side",
         level("legend d door open link ball\n",
               "####........####\n####........####\n####........####\n######dddd######\n"
               "#..............#\n#......B.......#\n################\n"),
         "warning: two doors side by side at cell (6, 3) leave their posts in the middle of the way"},
        {"the start above the lip of the mouth",
         level("", "#########.......\n#..............#\n#..............#\n#......B.......#\n"
                   "################\n"),
         "warning: the ship starts right above terrain: falling from its start it meets cell (6, 0)"},
        {"the start over a ledge two rows down",
         level("", "####........####\n#..............#\n#......##......#\n#..............#\n"
                   "#..B...........#\n################\n"),
         "warning: the ship starts right above terrain: falling from its start it meets cell (7, 2)"},
        {"a cannon firing up from below the view",
         level("", "#######..#######\n" + std::string("#....##..##....#\n#.............B#\n") +
                       "#..............#\n#..............#\n#..............#\n#..............#\n"
                       "#..............#\n#..............#\n#..............#\n#..............#\n"
                       "#..............#\n#...^..........#\n################\n"),
         "warning: the cannon at cell (4, 12) can hit the ship at"},
        {"the same cannon in a low room is seen first",
         level("", "####........####\n#..............#\n#..............#\n#.............B#\n"
                   "#...^..........#\n################\n"),
         nullptr},
        {"a turret in the ceiling above the top of the view",
         level("", "####........####\n#..s...........#\n" + tall_room), "warning: the turret at cell (3, 1) can hit the ship at"},
        {"a turret behind a wall cannot hit the ship",
         level("", "####........####\n#..s...........#\n#..............#\n#..............#\n"
                   "#..............#\n##########...###\n" + tall_room),
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string got = warnings_of(c.source);
        // With nullptr a warning of any kind fails the case. Otherwise the text is searched, and
        // further warnings beside the expected one are let through.
        if (c.warning == nullptr) EXPECT_EQ(got, "");
        else EXPECT_NE(got.find(c.warning), std::string::npos) << got;
    }
}

TEST(MapWarnings, OneWarningPerTightSpot) {
    // A long shaft two cells wide and, further down, the narrow neck of a
    // pit: one warning each, at the first cell of each.
    std::string shaft;
    // Six rows of the same two cells fill picture rows 3 to 8. All of them are too narrow, yet
    // they must count as one spot.
    for (int r = 0; r < 6; r++) shaft += "#######..#######\n";
    // The second neck is in rows 12 and 13, below the three open rows 9 to 11 that part it from
    // the shaft. The ball lies under it, so the ship has to pass both.
    std::string source = level("", "####........####\n####........####\n####........####\n" + shaft +
                                       "#..............#\n#..............#\n#..............#\n"
                                       "##########..####\n##########..####\n#..............#\n"
                                       "#..............#\n#.............B#\n"
                                       "################\n");
    std::vector<Diagnostic> got = map_warnings(compiled(source), "test.map", tile_openness_by_rule());
    std::string all;
    for (const Diagnostic& d : got) all += d.message + "\n";
    // The count is the point of the test, and it must hold before got[0] and got[1] are read. On
    // failure all messages are shown.
    ASSERT_EQ(got.size(), 2u) << all;
    EXPECT_TRUE(got[0].at_cell);
    // The shaft is named by its left cell in its top row, (7, 3), and the neck below in the same
    // way by (10, 12). The upper spot comes first.
    EXPECT_EQ(got[0].cell_column, 7);
    EXPECT_EQ(got[0].cell_row, 3);
    EXPECT_EQ(got[1].cell_column, 10);
    EXPECT_EQ(got[1].cell_row, 12);
}

// A source marks a warning as intended by its kind and the cell it names;
// only an exact match silences it, and a mark that matches nothing is
// reported so it cannot linger after the level changed.
TEST(MapWarnings, MarksSilenceExactlyTheWarningTheyName) {
    // The shaft takes up rows 3 and 4 from column 7 and the neck row 8 from column 10, which gives
    // the two warnings (7, 3) and (10, 8) that the marks aim at.
    const std::string shaft_and_pit =
        "####........####\n####........####\n####........####\n#######..#######\n#######..#######\n"
        "#..............#\n#..............#\n#..............#\n##########..####\n#..............#\n"
        "#..............#\n#.............B#\n################\n";
    const struct {
        const char* what;
        // A mark is written as the word intended, the kind, the column, the row and a reason. The
        // case with both marked lists them in the opposite order to the warnings, so the order of
        // marks must not matter.
        const char* marks;
        // A warning is written as its kind and cell, a leftover mark as "stale" and its source
        // line. The mark on (8, 3) lies inside the shaft but is not the cell the warning names, so
        // the warning stays and the mark is stale.
        const char* left;  // the warnings left, in order, first words only
    } cases[] = {
        {"no mark", "", "tight (7, 3)|tight (10, 8)|"},
        {"one marked", "intended tight 7 3 the shaft is a door's width\n", "tight (10, 8)|"},
        {"both marked", "intended tight 10 8 a neck\nintended tight 7 3 a shaft\n", ""},
        {"the right cell, another kind", "intended gun 7 3 no\n", "tight (7, 3)|tight (10, 8)|stale 2|"},
        {"a cell of the spot that is not the one named", "intended tight 8 3 no\n",
         "tight (7, 3)|tight (10, 8)|stale 2|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsing and compiling are done one after the other here because the marks are read from
        // the parsed source, while the warnings come from the compiled map.
        MapSource source;
        Diagnostic error;
        ASSERT_TRUE(map_source_parse(level(c.marks, shaft_and_pit), "test.lvl", source, error))
            << diagnostic_text(error);
        MapFile map;
        ASSERT_TRUE(map_compile(source, fixture_terrain(), map, error)) << diagnostic_text(error);
        std::vector<Diagnostic> warnings = map_warnings(map, "test.map", tile_openness_by_rule());
        // The list is changed in place: warnings that a mark matches are taken out, and a report
        // is added for each mark that matched none.
        apply_warning_marks(warnings, source.intended, source.file);
        std::string left;
        for (const Diagnostic& d : warnings) {
            // An empty kind tells the report about a stale mark from a real warning. It carries
            // the line of the mark rather than a cell, so it is written out differently.
            if (d.kind.empty()) {
                EXPECT_NE(d.message.find("matches no warning: remove it"), std::string::npos) << d.message;
                left += "stale " + std::to_string(d.line) + "|";
            } else {
                left +=
                    d.kind + " (" + std::to_string(d.cell_column) + ", " + std::to_string(d.cell_row) + ")|";
            }
        }
        // The whole string is compared, so a missing, extra or reordered entry fails.
        EXPECT_EQ(left, c.left);
    }
}

TEST(PackFuel, ShippedPacksKeepWithinOneTank) {
    const std::string pack =
        "3\n"
        "map a.map\ntitle A\ncode a1\nfuel 50\n"
        "\n"
        "map b.map\ntitle B\ncode b1\nfuel 51\n"
        "map c.map\ntitle C\ncode c1\nfuel 255\n";
    std::vector<Diagnostic> got = pack_fuel_check(pack, "p.txt", SHIPPED_FUEL_LIMIT);
    // The limit itself is allowed: a.map with 50 units gives nothing, b.map with 51 is one too
    // many, and c.map is the second report.
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(diagnostic_text(got[0]),
              "p.txt:10: b.map starts with 51 units of fuel; this pack fills at most 50 (a full tank): "
              "place fuel stations instead");
    EXPECT_EQ(got[1].line, 14);
    // The limit comes from the caller. With 255 the same text passes, including c.map, which asks
    // for exactly that much.
    EXPECT_TRUE(pack_fuel_check(pack, "p.txt", 255).empty()) << "a player's pack may ask for more";
}

}  // namespace
