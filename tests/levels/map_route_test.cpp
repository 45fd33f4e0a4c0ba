// SPDX-License-Identifier: GPL-3.0-or-later
// The flight plan read from a map: a way for the ship from the start to the
// ball and from the ball into the sky, through doors as they stand in each
// phase, and the waypoints a pilot flies straight lines between.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "level_fixture.h"
#include "levels/map_route.h"
#include "world/map.h"

namespace {

std::string level(const std::string& header, const std::string& picture) {
    return "background 0\n" + header + "map\n" + picture;
}

MapFlightCells cells_of(const std::string& source) {
    MapFlightCells cells;
    EXPECT_TRUE(map_flight_cells(compiled(source), tile_openness_by_rule(), cells));
    return cells;
}

bool open_block(const MapFlightCells& cells, const std::vector<bool>& open, const CellBlock& b) {
    for (int k = 0; k < 4; k++) {
        int c = b.first + (k & 1), r = b.second + (k >> 1);
        if (c < 0 || r < 0 || c >= cells.width || r >= cells.rows || !open[(size_t)r * cells.width + c]) return false;
    }
    return true;
}

// Each block of the way is open in its phase and touches the one before.
void expect_connected(const MapFlightCells& cells, const std::vector<bool>& open, const std::vector<CellBlock>& way) {
    for (size_t i = 0; i < way.size(); i++) {
        EXPECT_TRUE(open_block(cells, open, way[i])) << "block " << i;
        if (i == 0) continue;
        EXPECT_LE(std::abs(way[i].first - way[i - 1].first), 1) << "block " << i;
        EXPECT_LE(std::abs(way[i].second - way[i - 1].second), 1) << "block " << i;
    }
}

// The column where a way crosses a grid row, or -1.
int column_at_row(const std::vector<CellBlock>& way, int row) {
    for (const CellBlock& b : way)
        if (b.second == row) return b.first;
    return -1;
}

// The ship comes in by the left door, which shuts when it takes the ball;
// the right one opens then, and is the only way out.
const std::string two_doors = level("legend d door open link ball\nlegend x door closed link ball\n",
                                    "####dd####xx####\n#..............#\n#..............#\n#..............#\n"
                                    "#....B.........#\n################\n");

TEST(MapRoute, GoesToTheBallFirstThenOutThroughTheDoorTakingItOpens) {
    MapFlightCells cells = cells_of(two_doors);
    MapRoutePlan plan;
    std::string why;
    ASSERT_TRUE(map_route_plan(cells, plan, why)) << why;
    ASSERT_FALSE(plan.to_ball.empty());
    ASSERT_FALSE(plan.to_sky.empty());
    EXPECT_EQ(plan.to_ball.front(), CellBlock(cells.start_column, cells.start_row));
    // Above the ball: the ship's point 24 pixels over the ball resting on the stand.
    EXPECT_EQ(plan.to_ball.back().second, cells.stand_row - 3);
    EXPECT_LE(std::abs(plan.to_ball.back().first - (cells.stand_column - 1)), 1);
    EXPECT_EQ(plan.to_sky.front(), plan.to_ball.back());
    EXPECT_LE(plan.to_sky.back().second, MAP_SKY_ROWS - 4);
    expect_connected(cells, cells.open_before, plan.to_ball);
    expect_connected(cells, cells.open_after, plan.to_sky);

    // The doors stand in the first picture row; a block covers it as its
    // top or its bottom row.
    int door_row = MAP_SKY_ROWS;
    int in = column_at_row(plan.to_ball, door_row - 1), out = column_at_row(plan.to_sky, door_row - 1);
    EXPECT_EQ(in, 4) << "in through the left door's pair";
    EXPECT_EQ(out, 10) << "out through the right door's pair";
}

TEST(MapRoute, SaysWhichWayIsMissing) {
    struct Case {
        const char* what;
        std::string source;
        const char* why;
    };
    const Case cases[] = {
        {"the ball walled off", level("", "####....####\n#..........#\n#######....#\n#..B..#....#\n############\n"),
         "no way from the start to above the ball"},
        {"the door behind shuts and nothing opens another",
         level("legend d door open link ball\n",
               "####dd####\n#........#\n#........#\n#........#\n#..B.....#\n##########\n"),
         "no way from the ball up to the sky"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapRoutePlan plan;
        std::string why;
        EXPECT_FALSE(map_route_plan(cells_of(c.source), plan, why));
        EXPECT_EQ(why, c.why);
    }
}

// The frames of an open door stay: a doorway of two pairs is flown through
// the middle of one pair, never across the post between them.
TEST(MapRoute, PassesAWideDoorwayThroughOnePair) {
    MapFlightCells cells = cells_of(level("legend d door open link ball\nlegend x door open link a\n"
                                          "legend a switch floor\n",
                                          "###xxxx###\n#........#\n#........#\n#..B...a.#\n##########\n"));
    std::vector<CellBlock> down = map_route_way(
        FlightGrid{cells.open_before, cells.door_column, cells.width, cells.rows},
        {{cells.start_column, cells.start_row}}, [](const CellBlock& b) { return b.second >= MAP_SKY_ROWS + 1; });
    ASSERT_FALSE(down.empty());
    int column = column_at_row(down, MAP_SKY_ROWS);
    EXPECT_TRUE(column == 3 || column == 5) << column;
}

TEST(MapRoute, WaypointsJoinTheWayByOpenStraightLines) {
    // Down a shaft, along a tunnel and down again.
    MapFlightCells cells = cells_of(level("", "######....##########\n######....##########\n######..............\n"
                                              "######..............\n################....\n"
                                              "###########B....####\n####################\n"));
    FlightGrid grid{cells.open_before, cells.door_column, cells.width, cells.rows};
    MapRoutePlan plan;
    std::string why;
    ASSERT_TRUE(map_route_plan(cells, plan, why)) << why;
    std::vector<MapPoint> points = map_route_waypoints(plan.to_ball, grid, 2);
    ASSERT_GE(points.size(), 3u) << "the way turns twice";
    EXPECT_LT(points.size(), plan.to_ball.size());
    EXPECT_EQ(points.front().x, block_centre(plan.to_ball.front()).x);
    EXPECT_EQ(points.back().y, block_centre(plan.to_ball.back()).y);
    // The ship's box (16 pixels) along every line stays in open cells.
    for (size_t i = 1; i < points.size(); i++)
        for (int s = 0; s <= 100; s++) {
            double x = points[i - 1].x + (points[i].x - points[i - 1].x) * s / 100;
            double y = points[i - 1].y + (points[i].y - points[i - 1].y) * s / 100;
            for (double dx : {-8.0, 7.9})
                for (double dy : {-8.0, 7.9}) {
                    int c = (int)std::floor((x + dx) / 16), r = (int)std::floor((y + dy) / 16);
                    ASSERT_TRUE(cells.open_before[(size_t)r * cells.width + c]) << "line " << i << " at " << x << ", " << y;
                }
        }
}

}  // namespace

// The checker and the plan share one rule for where the ship fits: on each
// small cave they agree whether the ball can be fetched and carried out.
TEST(MapRoute, FindsAWayWhereTheCheckerDoesAndNoneWhereItRefuses) {
    struct Case {
        const char* what;
        std::string source;
        bool passes;
    };
    // A cave entered from the sky by a neck of the given picture rows; the
    // ball lies under rock at its right, with room over it as given.
    auto cave = [](const std::string& neck, const std::string& over_ball) {
        return level("legend d door open link ball\nlegend x door closed link ball\n",
                     neck +
                         "#..............#\n"
                         "#..............#\n" +
                         over_ball + "###########B####\n");
    };
    const std::string wide = "######....######\n";
    const std::string three_rows = "#..............#\n#..............#\n#..............#\n";
    const std::string two_rows = "#.......########\n#..............#\n#..............#\n";
    const std::string one_row = "#.......########\n#.......########\n#..............#\n";
    const Case cases[] = {
        {"three rows over the ball", cave(wide, three_rows), true},
        {"two rows over the ball", cave(wide, two_rows), true},
        {"one row over the ball", cave(wide, one_row), false},
        {"a neck three cells wide", cave("######...#######\n######...#######\n", three_rows), true},
        {"a neck two cells wide", cave("#######..#######\n#######..#######\n", three_rows), true},
        {"a neck one cell wide", cave("#######.########\n#######.########\n", three_rows), false},
        {"an open door pair in the neck, shut by taking the ball",
         cave("#######dd#######\n######....######\n", three_rows), false},
        {"a closed door pair in the neck, opened by taking the ball",
         cave("#######xx#######\n######....######\n", three_rows), false},
        {"two open pairs side by side over a neck that meets the post between them",
         level("legend d door open link a\nlegend a switch floor\n",
               "######dddd######\n#######..#######\n#..............#\n"
               "#..............#\n" +
                   three_rows + "###a#######B####\n"),
         false},
        {"two open pairs side by side over a wide shaft",
         level("legend d door open link a\nlegend a switch floor\n",
               "######dddd######\n#####......#####\n#..............#\n"
               "#..............#\n" +
                   three_rows + "###a#######B####\n"),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFile map = compiled(c.source);
        std::vector<Diagnostic> faults = map_check(map, "test.map", tile_openness_by_rule());
        std::string text;
        for (const Diagnostic& d : faults) text += diagnostic_text(d) + "\n";
        EXPECT_EQ(faults.empty(), c.passes) << text;
        MapFlightCells cells;
        ASSERT_TRUE(map_flight_cells(map, tile_openness_by_rule(), cells));
        MapRoutePlan plan;
        std::string why;
        EXPECT_EQ(map_route_plan(cells, plan, why), c.passes) << why;
    }
}
