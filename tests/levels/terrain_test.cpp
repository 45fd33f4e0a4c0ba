// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the art's terrain vocabulary.
#include <gtest/gtest.h>

#include "level_fixture.h"

namespace {

// The sample mixes a comment line, a 'set' line and a note after a role with the cell lines, and
// none of these may add a material or a cell.
TEST(Terrain, ReadsCellsMaterialsAndRoles) {
    TerrainVocabulary t;
    Diagnostic error;
    ASSERT_TRUE(terrain_parse("# head\nset a ramp x\n7 stone full  # note\n8 stone full\n9 moss edge-top\n",
                              "t.txt", t, error))
        << diagnostic_text(error);
    // Stone has two lines but counts once, and materials keep the order in which they first
    // appear.
    ASSERT_EQ(t.materials.size(), 2u);
    EXPECT_EQ(t.materials[0], "stone") << "the first material is the default rock";
    EXPECT_EQ(t.cells("stone", "full"), (std::vector<int>{7, 8}));
    EXPECT_TRUE(t.cells("moss", "full").empty());
    // A decoration is found by its role alone, without naming the material, and -1 means there is
    // none.
    EXPECT_EQ(t.decoration("edge-top"), 9);
    EXPECT_EQ(t.decoration("nothing"), -1);
}

TEST(Terrain, RefusesLinesItCannotUse) {
    struct Bad {
        const char* text;
        int line;
        const char* message;
    } cases[] = {
        {"7 stone\n", 1, "expected 'CELL MATERIAL ROLE'"},
        {"7 stone full extra\n", 1, "unexpected 'extra' after the role"},
        {"\nx stone full\n", 2, "'x' is not a cell number"},
        {"500 stone full\n", 1, "cell 500 is outside the sheet"},
        {"113 stone full\n", 1, "cell 113 makes the game create an object"},
        {"176 stone full\n", 1, "cell 176 makes the game create an object"},
        {"# only comments\n", 0, "names no cells"},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.text);
        TerrainVocabulary t;
        Diagnostic error;
        ASSERT_FALSE(terrain_parse(b.text, "t.txt", t, error));
        EXPECT_EQ(error.line, b.line);
        EXPECT_NE(error.message.find(b.message), std::string::npos) << error.message;
    }
}

}  // namespace
