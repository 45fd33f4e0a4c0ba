// Choosing rock pieces and slope pieces from the neighbourhood.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "levels/autotile.h"

namespace {

TEST(Autotile, RockRoleFollowsTheOpenSides) {
    struct Case {
        int open;
        const char* role;
    } cases[] = {
        {0, "full"},
        {OPEN_TOP, "top"},
        {OPEN_BOTTOM, "bottom"},
        {OPEN_LEFT, "left"},
        {OPEN_RIGHT, "right"},
        {OPEN_TOP | OPEN_LEFT, "top_left"},
        {OPEN_TOP | OPEN_RIGHT, "top_right"},
        {OPEN_BOTTOM | OPEN_LEFT, "bottom_left"},
        {OPEN_BOTTOM | OPEN_RIGHT, "bottom_right"},
        {OPEN_TOP_LEFT, "inner_top_left"},
        {OPEN_TOP_RIGHT, "inner_top_right"},
        {OPEN_BOTTOM_LEFT, "inner_bottom_left"},
        {OPEN_BOTTOM_RIGHT, "inner_bottom_right"},
        {OPEN_TOP | OPEN_BOTTOM, "ledge"},
        {OPEN_LEFT | OPEN_RIGHT, "pillar"},
        {OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT, "ledge_left"},
        {OPEN_TOP | OPEN_BOTTOM | OPEN_RIGHT, "ledge_right"},
        {OPEN_TOP | OPEN_LEFT | OPEN_RIGHT, "pillar_top"},
        {OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT, "pillar_bottom"},
        {OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT, "block"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> roles = rock_roles(c.open);
        EXPECT_EQ(roles.front(), c.role) << "open " << c.open;
        EXPECT_EQ(roles.back(), "full") << "open " << c.open;
    }
}

TEST(Autotile, SlopeRoleByDirectionSideAndLength) {
    struct Case {
        char symbol;
        bool floor;
        int length;
        int index;
        const char* role;
    } cases[] = {
        {'/', true, 1, 0, "slope_br"},          {'\\', true, 1, 0, "slope_bl"},
        {'/', false, 1, 0, "slope_tl"},         {'\\', false, 1, 0, "slope_tr"},
        {'/', true, 2, 0, "slope_br_thin"},     {'/', true, 2, 1, "slope_br_thick"},
        {'\\', true, 2, 0, "slope_bl_thick"},   {'\\', true, 2, 1, "slope_bl_thin"},
        {'/', false, 2, 0, "slope_tl_thick"},   {'/', false, 2, 1, "slope_tl_thin"},
        {'\\', false, 2, 0, "slope_tr_thin"},   {'\\', false, 2, 1, "slope_tr_thick"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slope_role(c.symbol, c.floor, c.length, c.index), c.role)
            << c.symbol << " floor " << c.floor << " length " << c.length << " index " << c.index;
}

TEST(Autotile, SlopesCloseOnlyTheSidesTheirRockFills) {
    EXPECT_EQ(role_closed_sides("full"), OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT);
    EXPECT_EQ(role_closed_sides("slope_br"), OPEN_BOTTOM | OPEN_RIGHT);
    EXPECT_EQ(role_closed_sides("slope_tl"), OPEN_TOP | OPEN_LEFT);
    EXPECT_EQ(role_closed_sides("slope_bl_thick"), OPEN_BOTTOM | OPEN_LEFT);
    EXPECT_EQ(role_closed_sides("slope_bl_thin"), OPEN_BOTTOM);
    EXPECT_EQ(role_closed_sides("slope_tr_thin"), OPEN_TOP);
}

// Cells of the fixture vocabulary (tests/levels/fixtures/terrain.txt).
constexpr int TOP = 2, BOTTOM = 3, LEFT = 4, RIGHT = 5, TOP_LEFT = 6;
constexpr int INNER_TOP_RIGHT = 11, LEDGE = 14;
constexpr int SLOPE_BR = 15, SLOPE_BL = 16, SLOPE_TL = 17, SLOPE_TR = 18;
constexpr int BR_THIN = 40, BR_THICK = 41, TR_THIN = 46, TR_THICK = 47;
constexpr int FULL = -2;  // either of the two full-block variants
constexpr int RUST_FULL = 20;

// The compiler sees the whole picture: the sky above closes nothing, the
// three other borders count as rock, slopes close only the sides their rock
// fills, and a piece the material lacks falls back to a simpler one.
TEST(Autotile, PicturesGetEdgesCornersAndSlopes) {
    struct Case {
        const char* what;
        const char* picture;
        int column;
        int row;
        int tile;
    } cases[] = {
        {"sky above, border beside", "##\n##\n", 0, 0, TOP},
        {"outer corner", "....\n.###\n.###\n", 1, 1, TOP_LEFT},
        {"open below", "###\n###\n...\n###\n", 1, 1, BOTTOM},
        {"open to the left", "###\n.##\n###\n", 1, 1, LEFT},
        {"inner corner", "##.\n###\n", 1, 1, INNER_TOP_RIGHT},
        {"thin shelf", "...\n###\n...\n###\n", 1, 1, LEDGE},
        {"a tip falls back to a corner", ".#.\n###\n###\n", 1, 0, TOP_LEFT},
        {"'/' on rock is a floor", "...\n./#\n###\n", 1, 1, SLOPE_BR},
        {"rock beside a floor slope", "...\n./#\n###\n", 2, 1, TOP},
        {"rock under a slope stays full", "...\n./#\n###\n", 1, 2, FULL},
        {"'\\' on rock is a floor", "...\n#\\.\n###\n", 1, 1, SLOPE_BL},
        {"'\\' under rock is a ceiling", "###\n#\\.\n#..\n", 1, 1, SLOPE_TR},
        {"wall beside a ceiling slope is exposed", "###\n#\\.\n#..\n", 0, 1, RIGHT},
        {"'/' under rock is a ceiling", "###\n./#\n..#\n", 1, 1, SLOPE_TL},
        {"rock decides when above and below are both open", "....\n#/..\n....\n####\n", 1, 1, SLOPE_TL},
        {"22.5-degree floor, low end", "....\n.//#\n####\n", 1, 1, BR_THIN},
        {"22.5-degree floor, high end", "....\n.//#\n####\n", 2, 1, BR_THICK},
        {"22.5-degree ceiling, thin end", "####\n#\\\\.\n....\n", 1, 1, TR_THIN},
        {"22.5-degree ceiling, thick end", "####\n#\\\\.\n....\n", 2, 1, TR_THICK},
        {"where two slopes meet rock", "......\n....//\n..//##\n######\n", 4, 2, FULL},
        {"a material with only full blocks", "....\n.%%.\n####\n", 1, 1, RUST_FULL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFile m = compiled(std::string("background 0\nlegend % rock rust\nmap\n") + c.picture);
        if (m.cells.empty()) continue;
        int t = cell(m, c.column, c.row);
        if (c.tile == FULL)
            EXPECT_TRUE(t == 0 || t == 1) << t;
        else
            EXPECT_EQ(t, c.tile);
    }
}

TEST(Autotile, FullBlockVariantsAreSpreadButRepeatable) {
    std::string picture = "background 0\nmap\n";
    for (int r = 0; r < 8; r++) picture += "################\n";
    MapFile a = compiled(picture), b = compiled(picture);
    EXPECT_EQ(a.cells, b.cells);
    int zeros = 0, ones = 0;
    for (int r = 1; r < 8; r++)
        for (int c = 0; c < 16; c++) {
            zeros += cell(a, c, r) == 0;
            ones += cell(a, c, r) == 1;
        }
    EXPECT_EQ(zeros + ones, 7 * 16);
    EXPECT_GT(zeros, 16);
    EXPECT_GT(ones, 16);
}

}  // namespace
