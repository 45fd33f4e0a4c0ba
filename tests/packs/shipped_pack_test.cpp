// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "pack_test_support.h"
#include "util/int_scan.h"

namespace {

using ShippedPackTest = PackFolderTest;

// The fixture has already changed the working folder when this path is used, so VEXORB_GAME_DIR
// has to be absolute.
const std::string game_maps = std::string(VEXORB_GAME_DIR) + "/maps/";

// What the game needs from a level's map file: a sane grid, one ball stand
// with open space above it, an opening over the ship's start column, and
// every count followed by its numbers.
void check_map(const std::string& text) {
    IntScanner in(text);
    int w = 0, h = 0;
    ASSERT_TRUE(in.next(w) && in.next(h));
    ASSERT_GE(w, 1);
    ASSERT_GE(h, 1);
    // Cells are stored one above their tile number, with 0 for open space, which is why tile 113
    // is looked for as 114.
    std::vector<int> cells((size_t)(w * h));
    int doors = 0;
    for (int& v : cells) {
        ASSERT_TRUE(in.next(v));
        ASSERT_TRUE(v >= 0 && v <= 500) << v;
        doors += v == 114;  // tile 113, a door's left half
    }
    int stands = 0;
    for (int i = 0; i < w * h; i++) {
        if (cells[i] != 111) continue;  // tile 110
        stands++;
        // A stand in the top row has no cell above it, so i - w is used only from the second row
        // on. With w = 20, cell 45 is checked against cell 25.
        if (i >= w) {
            EXPECT_EQ(cells[i - w], 0) << "the cell above the ball stand must be open";
        }
    }
    EXPECT_EQ(stands, 1);
    EXPECT_EQ(cells[w / 2], 0) << "the ship starts above column " << w / 2;
    int v = 0;
    // Each door has two numbers here, so 3 doors counted in the grid mean 6 numbers before the
    // tank count.
    for (int i = 0; i < doors * 2; i++) ASSERT_TRUE(in.next(v));
    int tanks = -1;
    ASSERT_TRUE(in.next(tanks));
    ASSERT_GE(tanks, 0);
    for (int i = 0; i < tanks * 3; i++) ASSERT_TRUE(in.next(v));
    int background = -1;
    ASSERT_TRUE(in.next(background));
    EXPECT_TRUE(background >= 0 && background <= 2);
    // Numbers left over mean that a count did not match what followed it.
    EXPECT_TRUE(in.at_end());
}

TEST_F(ShippedPackTest, DefaultPackLoadsAndNamesPlayableLevels) {
    std::string packed = read_text_file(game_maps + "vexorb.lp");
    ASSERT_FALSE(packed.empty());
    for (char c : packed) ASSERT_TRUE(c >= 'A' && c <= 'P');
    // pack_load looks in maps/ under the working folder, which is now the fixture's, so the
    // shipped pack is copied there first.
    write_text_file("maps/vexorb.lp", packed);
    pack_choose("vexorb.lp");
    ASSERT_TRUE(pack_load());
    ASSERT_GE(level_count, 1);

    std::set<std::string> codes;
    for (int i = 0; i < level_count; i++) {
        SCOPED_TRACE("level " + std::to_string(i + 1) + ": " + level_map_file[i]);
        const std::string& title = level_name[i];
        ASSERT_GE(title.size(), 2u);
        EXPECT_EQ(title.back(), '\n');
        // Stops before the last character, the line end checked above.
        for (size_t k = 0; k + 1 < title.size(); k++)
            EXPECT_FALSE(std::islower((unsigned char)title[k])) << title;  // the font shows capitals
        const std::string& code = level_code[i];
        EXPECT_TRUE(code.size() >= 1 && code.size() <= 6) << code;
        for (char c : code) EXPECT_TRUE(std::islower((unsigned char)c) || std::isdigit((unsigned char)c)) << code;
        EXPECT_TRUE(codes.insert(code).second) << "code used twice: " << code;
        // Replays keep the fuel in one byte.
        EXPECT_TRUE(level_fuel[i] >= 1 && level_fuel[i] <= 255) << level_fuel[i];
        EXPECT_EQ(level_map_file[i].find('/'), std::string::npos);
        std::string map = read_text_file(game_maps + level_map_file[i]);
        ASSERT_FALSE(map.empty()) << "missing in the game's maps/";
        // A failed ASSERT inside check_map ends only that call, so the loop still goes on to the
        // remaining levels.
        check_map(map);
    }
}

}  // namespace
