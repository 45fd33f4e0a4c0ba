// SPDX-License-Identifier: GPL-3.0-or-later
// Choosing rock pieces and slope pieces from the neighbourhood.
#include <gtest/gtest.h>

#include "level_fixture.h"
#include "levels/autotile.h"

namespace {

// The role list runs from the best fitting piece to the plainest. Only its two ends are checked
// here; the fallback between them is exercised by the picture test further down.
TEST(Autotile, RockRoleFollowsTheOpenSides) {
    struct Case {
        // A mask of OPEN_ bits. Four pairs of sides have a corner role, but left and right
        // together have none, so the left side wins: "edge-left", and "corner-outer-tl" once the
        // top is open too.
        int open;
        const char* role;
    } cases[] = {
        {0, "full"},
        {OPEN_TOP, "edge-top"},
        {OPEN_BOTTOM, "edge-bottom"},
        {OPEN_LEFT, "edge-left"},
        {OPEN_RIGHT, "edge-right"},
        {OPEN_TOP | OPEN_LEFT, "corner-outer-tl"},
        {OPEN_TOP | OPEN_RIGHT, "corner-outer-tr"},
        {OPEN_BOTTOM | OPEN_LEFT, "corner-outer-bl"},
        {OPEN_BOTTOM | OPEN_RIGHT, "corner-outer-br"},
        {OPEN_TOP_LEFT, "corner-inner-tl"},
        {OPEN_TOP_RIGHT, "corner-inner-tr"},
        {OPEN_BOTTOM_LEFT, "corner-inner-bl"},
        {OPEN_BOTTOM_RIGHT, "corner-inner-br"},
        {OPEN_TOP | OPEN_BOTTOM, "ledge-m"},
        {OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT, "ledge-l"},
        {OPEN_TOP | OPEN_BOTTOM | OPEN_RIGHT, "ledge-r"},
        {OPEN_LEFT | OPEN_RIGHT, "edge-left"},
        {OPEN_TOP | OPEN_LEFT | OPEN_RIGHT, "corner-outer-tl"},
        {OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT, "corner-outer-bl"},
        {OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT, "corner-outer-tl"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> roles = rock_roles(c.open);
        EXPECT_EQ(roles.front(), c.role) << "open " << c.open;
        // Ending in "full" leaves a last resort for a material with few pieces. With nothing open,
        // the first and last role are both "full".
        EXPECT_EQ(roles.back(), "full") << "open " << c.open;
    }
}

// Pieces are named after their air: a floor rising to the right has its
// air in the top-left half.
TEST(Autotile, SlopeRoleByDirectionSideAndLength) {
    struct Case {
        char symbol;
        // True when the rock lies below the slope, false when it hangs from above. The same '/'
        // has its air top-left as a floor and bottom-right as a ceiling.
        bool floor;
        int length;
        // Counts the cells of a slope from the left, so "-a" is the left cell and not always the
        // thin one: it is the low end of a '/' floor but the high end of a '\' floor.
        int index;
        const char* role;
    } cases[] = {
        {'/', true, 1, 0, "slope45-tl"},      {'\\', true, 1, 0, "slope45-tr"},
        {'/', false, 1, 0, "slope45-br"},     {'\\', false, 1, 0, "slope45-bl"},
        {'/', true, 2, 0, "slope22-tl-a"},    {'/', true, 2, 1, "slope22-tl-b"},
        {'\\', true, 2, 0, "slope22-tr-a"},   {'\\', true, 2, 1, "slope22-tr-b"},
        {'/', false, 2, 0, "slope22-br-a"},   {'/', false, 2, 1, "slope22-br-b"},
        {'\\', false, 2, 0, "slope22-bl-a"},  {'\\', false, 2, 1, "slope22-bl-b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(slope_role(c.symbol, c.floor, c.length, c.index), c.role)
            << c.symbol << " floor " << c.floor << " length " << c.length << " index " << c.index;
}

// A side counts as closed only where the slope's rock covers it completely. The low end of a
// rising 22.5-degree floor closes just its bottom, because its right side is rock only halfway up;
// the high end closes the right side as well.
TEST(Autotile, SlopesCloseOnlyTheSidesTheirRockFills) {
    struct Case {
        const char* role;
        int closed;
        // The corner holding the rock, opposite to the air corner in the role's name: "slope45-tl"
        // has its rock at "br".
        const char* rock;
    } cases[] = {
        {"full", OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT, ""},
        {"slope45-tl", OPEN_BOTTOM | OPEN_RIGHT, "br"},
        {"slope45-br", OPEN_TOP | OPEN_LEFT, "tl"},
        {"slope22-tl-a", OPEN_BOTTOM, "br"},              // low end of a rising floor
        {"slope22-tl-b", OPEN_BOTTOM | OPEN_RIGHT, "br"},  // its high end
        {"slope22-tr-a", OPEN_BOTTOM | OPEN_LEFT, "bl"},
        {"slope22-tr-b", OPEN_BOTTOM, "bl"},
        {"slope22-br-a", OPEN_TOP | OPEN_LEFT, "tl"},
        {"slope22-bl-a", OPEN_TOP, "tr"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(role_closed_sides(c.role), c.closed) << c.role;
        EXPECT_EQ(role_rock_corner(c.role), c.rock) << c.role;
    }
}

// Cells of the fixture vocabulary (tests/levels/fixtures/terrain.txt).
constexpr int TOP = 2, BOTTOM = 3, LEFT = 4, RIGHT = 5, TOP_LEFT = 6;
constexpr int INNER_TOP_RIGHT = 11, LEDGE = 14;
// These constants name the rock corner while the roles name the air corner, so the '/' floor, role
// "slope45-tl", is SLOPE_BR.
constexpr int SLOPE_BR = 15, SLOPE_BL = 16, SLOPE_TL = 17, SLOPE_TR = 18;
constexpr int BR_THIN = 40, BR_THICK = 41, TR_THIN = 46, TR_THICK = 47;
// A marker for the expected column, not a tile number: the picture test then accepts tile 0, 1 or
// 19.
constexpr int FULL = -2;  // either of the two full-block variants
constexpr int RUST_FULL = 20;

// The compiler sees the whole picture: the sky above closes nothing, the
// three other borders count as rock, slopes close only the sides their rock
// fills, and a piece the material lacks falls back to a simpler one.
TEST(Autotile, PicturesGetEdgesCornersAndSlopes) {
    struct Case {
        const char* what;
        // Each doubled backslash is one cell, so the row written "#\\\\." is four cells wide.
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
    // In the case where two slopes meet rock, cell (4,2) has the low end of the upper slope above
    // it and the high end of the lower slope to its left. Those close its top and left sides, so a
    // full block is expected even though the diagonal cell (3,1) is air.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MapFile m = compiled(std::string("background 0\nlegend % rock rust\nmap\n") + c.picture);
        // compiled() has already reported the failure, and cell() would index an empty vector.
        if (m.cells.empty()) continue;
        int t = cell(m, c.column, c.row);
        if (c.tile == FULL)
            EXPECT_TRUE(t == 0 || t == 1 || t == 19) << t;
        else
            EXPECT_EQ(t, c.tile);
    }
}

TEST(Autotile, FullBlockVariantsAreSpreadButRepeatable) {
    std::string picture = "background 0\nmap\n";
    for (int r = 0; r < 12; r++) picture += "################\n";
    MapFile a = compiled(picture), b = compiled(picture);
    // Choosing a variant must not depend on anything that changes between two compiles of the same
    // text.
    EXPECT_EQ(a.cells, b.cells);
    int count[3] = {0, 0, 0};
    // Row 0 lies under the sky and gets top edges, so it is left out. The other 11 rows of 16
    // cells give 176 full blocks to count.
    for (int r = 1; r < 12; r++)
        for (int c = 0; c < 16; c++) {
            int t = cell(a, c, r);
            ASSERT_TRUE(t == 0 || t == 1 || t == 19) << t;
            // Tiles 0 and 1 use their own number as the slot and 19 goes to slot 2. The assertion
            // before this keeps the index inside the array.
            count[t == 19 ? 2 : t]++;
        }
    EXPECT_GT(count[0], 30);
    EXPECT_GT(count[1], 30);
    EXPECT_GT(count[2], 5) << "featured blocks appear now and then";
    EXPECT_LT(count[2], count[0]) << "but less often than plain ones";
}

}  // namespace
