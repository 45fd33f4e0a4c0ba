// SPDX-License-Identifier: GPL-3.0-or-later
// Reading map files strictly: what the tools write reads back the same, and
// every fault names its place.
#include <gtest/gtest.h>

#include <random>

#include "level_fixture.h"

namespace {

TEST(MapFile, WrittenFilesReadBackTheSame) {
    MapFile map = compiled(
        "background 1\nlegend d door open link a\nlegend a switch floor\ntank 3 1 2\nmap\n"
        "###..###\n#......#\n#.B..a.#\n###dd###\n#......#\n########\n");
    MapFile back;
    Diagnostic error;
    // A failed parse ends the test here with the reader's own message, since the comparisons below
    // would mean nothing on a half-read map.
    ASSERT_TRUE(map_file_parse(map_file_text(map), "x.map", back, error)) << diagnostic_text(error);
    EXPECT_EQ(back.width, map.width);
    EXPECT_EQ(back.rows, map.rows);
    EXPECT_EQ(back.cells, map.cells);
    ASSERT_EQ(back.doors.size(), 1u);
    // The legend word "open" becomes 14, the top of the range 0..14 that the reader accepts for an
    // opening.
    EXPECT_EQ(back.doors[0].opening, 14);
    // The link is stored as a number, with switches counted from 1, so the letter a becomes 1.
    EXPECT_EQ(back.doors[0].link, 1);
    ASSERT_EQ(back.tanks.size(), 1u);
    EXPECT_EQ(back.tanks[0].column, 3);
    // The source says row 1 and the list holds 1 + 8 = 9.
    EXPECT_EQ(back.tanks[0].row, 9) << "rows of the tank list count the sky";
    EXPECT_EQ(back.tanks[0].type, 2);
    EXPECT_EQ(back.background, 1);
}

TEST(MapFile, NumbersAreReadAsTheGameReadsThem) {
    MapFile map;
    Diagnostic error;
    // The numbers are width 2, height 1, two cells and a tank count of 0. No door list comes
    // between cells and tanks, because no cell is a door half.
    ASSERT_TRUE(map_file_parse("0x2 01\n 0 0111 0\n", "x.map", map, error)) << diagnostic_text(error);
    EXPECT_EQ(map.width, 2);
    ASSERT_EQ(map.cells.size(), 2u);
    EXPECT_EQ(map.cells[1], 72) << "0111 is octal: tile 73 - 1";
    EXPECT_EQ(map.background, 0) << "without a final number the background is 0";
    // Rows 0 to 7 are sky, so the single picture row is row 8 for this call.
    EXPECT_EQ(map.tile(1, 8), 72);
    EXPECT_EQ(map.tile(1, 7), -1) << "sky";
    EXPECT_EQ(map.tile(5, 8), -1) << "outside";
}

TEST(MapFile, FaultsNameTheirPlace) {
    struct Bad {
        const char* text;
        // Both count from 1. The width and height are judged after both have been read, so "0 5"
        // is reported at column 3, where the height stands, though the width is wrong. Text that
        // is no number is reported where it stands, and a file that stops early just past its last
        // newline.
        int line, column;
        const char* message;
    } cases[] = {
        {"", 1, 1, "the file ends where the width should follow"},
        {"0 5", 1, 3, "the width is 0, must be at least 1"},
        {"3 -1", 1, 3, "the height is -1, must be at least 1"},
        {"1000 1000", 1, 6, "the map is too large: 1000 x (1000 + 8 sky rows) = 1008000 cells"},
        {"2 1\n0 x", 2, 3, "'x' is not a number (the cell at column 1, row 0)"},
        {"2 1\n0 501", 2, 3, "the cell at column 1, row 0 is 501, must be 0..500"},
        {"2 1\n114 115\n", 3, 1, "the file ends where the opening of door 1 of 1 should follow"},
        {"2 1\n114 115\n20 0\n0\n", 3, 1, "the opening of door 1 of 1 is 20, must be 0..14"},
        {"1 1\n0\n1 4 9 4\n", 3, 7, "the type of tank 1 is 4, must be 0..3"},
        {"1 1\n0\n2 4 9 0\n", 4, 1, "the file ends where the column of tank 2 should follow"},
        {"1 1\n0\n0\n3\n", 4, 1, "the background is 3, must be 0..2"},
        {"1 1\n0\n0\n0 7\n", 4, 3, "unexpected number after the background"},
        {"99999999999 1", 1, 1, "is not a number (the width)"},
    };
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.text);
        MapFile map;
        Diagnostic error;
        ASSERT_FALSE(map_file_parse(b.text, "x.map", map, error));
        EXPECT_EQ(error.line, b.line);
        EXPECT_EQ(error.column, b.column);
        EXPECT_NE(error.message.find(b.message), std::string::npos) << error.message;
    }
}

// Damaged map files are refused or checked, never a crash (the sanitizer
// build watches).
TEST(MapFile, DamagedFilesAreRefusedOrCheckedWithoutCrashing) {
    MapFile good = compiled(
        "background 0\nlegend d door closed link a\nlegend a switch floor\ntank 5 1 3\nmap\n"
        "###..###\n#......#\n#.B..a.#\n###dd###\n#......#\n########\n");
    std::string text = map_file_text(good);
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 random(11);
    // The values aim at the edges: below zero, a door half that calls for a door entry, one past
    // the largest cell value, numbers at or beyond the limits of 32 bits, a word, and nothing at
    // all, which can shift the later numbers by one place.
    const char* replacements[] = {"-1", "0", "114", "501", "99999999999", "0x7fffffff", "-2147483648", "x", ""};
    for (int round = 0; round < 400; round++) {
        std::string damaged = text;
        int edits = 1 + (int)(random() % 3);
        for (int k = 0; k < edits; k++) {
            // The place may fall inside a number, and then only its tail is replaced: "114" hit at
            // its second digit with "501" becomes "1501". On a space or newline the length is 0
            // and the replacement is inserted there.
            size_t at = random() % damaged.size();
            size_t end = damaged.find_first_of(" \n", at);
            // The last piece of text may have no space or newline after it, so it is taken to end
            // with the text.
            if (end == std::string::npos) end = damaged.size();
            damaged.replace(at, end - at, replacements[random() % 9]);
        }
        MapFile map;
        Diagnostic error;
        if (map_file_parse(damaged, "x.map", map, error)) {
            // Damage can leave a file that still reads well, so the checker is run on it too. What
            // it finds does not matter, only that it returns.
            map_check(map, "x.map", tile_openness_by_rule());
        } else {
            EXPECT_FALSE(error.message.empty());
        }
    }
}

}  // namespace
