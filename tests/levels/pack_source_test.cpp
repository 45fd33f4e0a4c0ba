// SPDX-License-Identifier: GPL-3.0-or-later
// Pack texts: the game's reading rules, codes the code entry can type,
// titles that fit, fuel a replay can store, maps that exist.
#include <gtest/gtest.h>

#include "levels/pack_source.h"
#include "support/temp_dir.h"

namespace {

std::string pack(const std::string& levels, int count = 1) {
    return std::to_string(count) + "\n" + levels;
}

// Fuel is text and not a number, so that the fault cases can pass values such as "010" or "lots".
// No blank line is added, so the next level starts right after the fuel line.
std::string block(const char* map, const char* title, const char* code, const char* fuel) {
    return std::string("map ") + map + "\ntitle " + title + "\ncode " + code + "\nfuel " + fuel + "\n";
}

TEST(PackSource, AGoodPackReadsAsTheGameReadsIt) {
    TempDir dir;
    // The checker looks for the named maps in the directory it is given, so the files must be
    // there before it runs.
    write_text_file(dir.file("a.map"), "1 1 0 0 0\n");
    write_text_file(dir.file("b.map"), "1 1 0 0 0\n");
    std::string text = pack(block("a.map", "FIRST LIGHT", "dawn1", "40") + "\n" +
                                block("b.map", "THE  LONG WAY, 2", "9lives", "255"),
                            2);
    std::vector<PackLevel> levels;
    std::vector<Diagnostic> problems = pack_source_check(text, "p.txt", dir.path(), levels);
    // The message is put together only when the check fails, so problems[0] is not read from an
    // empty list.
    ASSERT_TRUE(problems.empty()) << diagnostic_text(problems[0]);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1].map_file, "b.map");
    EXPECT_EQ(levels[1].title, "THE  LONG WAY, 2");
    EXPECT_EQ(levels[1].code, "9lives");
    EXPECT_EQ(levels[1].fuel, 255);
    EXPECT_EQ(levels[1].line, 7);
}

// Comments say what each world and level teaches, between any lines, even
// inside a level's four; the game reads the pack without them, and a title
// may still hold a '#'.
TEST(PackSource, CommentsAreForPeopleOnly) {
    TempDir dir;
    write_text_file(dir.file("a.map"), "1 1 0 0 0\n");
    std::string text =
        "# the first world\n2\n  # lesson 1: the ball\nmap a.map\n# (no guns yet)\n"
        "title NUMBER #1\ncode a\nfuel 1\n#lesson 2\n" +
        block("a.map", "B", "b", "2") + "unwinnable-with 1 # no room\n";
    std::vector<PackLevel> levels;
    std::vector<Diagnostic> problems = pack_source_check(text, "p.txt", dir.path(), levels);
    ASSERT_TRUE(problems.empty()) << diagnostic_text(problems[0]);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0].title, "NUMBER #1");
    // Lines are counted in the text as written, comments included: the map line of the first level
    // is the fourth.
    EXPECT_EQ(levels[0].line, 4);
    EXPECT_EQ(levels[1].fuel, 2);
    ASSERT_EQ(levels[1].unwinnable.size(), 1u);
    // The text for the game must equal a pack that never had comments or notes: the count, then
    // four lines for each level.
    EXPECT_EQ(pack_source_game_text(text),
              pack(block("a.map", "NUMBER #1", "a", "1") + block("a.map", "B", "b", "2"), 2));
}

// Which ship cannot win a level is noted after the level's lines; the game
// reads the pack without those notes.
TEST(PackSource, UnwinnableNotesBelongToTheLevelBeforeThem) {
    TempDir dir;
    write_text_file(dir.file("a.map"), "1 1 0 0 0\n");
    std::string text = pack(block("a.map", "A", "a", "1") + "unwinnable-with 2 # too little thrust for the shaft\n" +
                                "  unwinnable-with 0   #  the shaft is too narrow\n" + block("a.map", "B", "b", "1") +
                                block("a.map", "C", "c", "1") + "unwinnable-with 1 # no\n",
                            3);
    std::vector<PackLevel> levels;
    std::vector<Diagnostic> problems = pack_source_check(text, "p.txt", dir.path(), levels);
    ASSERT_TRUE(problems.empty()) << diagnostic_text(problems[0]);
    ASSERT_EQ(levels.size(), 3u);
    ASSERT_EQ(levels[0].unwinnable.size(), 2u);
    // The notes keep the order they were written in, ship 2 before ship 0, and are not sorted by
    // ship.
    EXPECT_EQ(levels[0].unwinnable[0].ship, 2);
    EXPECT_EQ(levels[0].unwinnable[0].reason, "too little thrust for the shaft");
    EXPECT_EQ(levels[0].unwinnable[0].line, 6);
    EXPECT_EQ(levels[0].unwinnable[1].ship, 0);
    // The spaces before the note and around the '#' are not part of the reason.
    EXPECT_EQ(levels[0].unwinnable[1].reason, "the shaft is too narrow");
    EXPECT_TRUE(levels[1].unwinnable.empty());
    ASSERT_EQ(levels[2].unwinnable.size(), 1u);
    EXPECT_EQ(levels[2].unwinnable[0].ship, 1);
    EXPECT_EQ(levels[2].title, "C");

    EXPECT_EQ(pack_source_game_text(text),
              pack(block("a.map", "A", "a", "1") + block("a.map", "B", "b", "1") + block("a.map", "C", "c", "1"), 3));
}

// A designer's par for a ship goes after the level's lines as well.
TEST(PackSource, ParNotesSetTheLevelsParAndStayOutOfThePack) {
    TempDir dir;
    write_text_file(dir.file("a.map"), "1 1 0 0 0\n");
    // The first par has a remark after '#' and the second has none, so the remark can be left out,
    // unlike the reason of an unwinnable note.
    std::string text = pack(block("a.map", "A", "a", "1") + "par 1 1:05 # the short way\n" + block("a.map", "B", "b", "1") +
                                "  par 0 0:09\n",
                            2);
    std::vector<PackLevel> levels;
    std::vector<Diagnostic> problems = pack_source_check(text, "p.txt", dir.path(), levels);
    ASSERT_TRUE(problems.empty()) << diagnostic_text(problems[0]);
    ASSERT_EQ(levels.size(), 2u);
    // The list is indexed by ship, and 1:05 is stored as 1 * 60 + 5 = 65 seconds.
    EXPECT_EQ(levels[0].par_seconds[1], 65);
    // A ship without a par has -1. That cannot be mixed up with a real par, which is a second or
    // more.
    EXPECT_EQ(levels[0].par_seconds[0], -1);
    EXPECT_EQ(levels[1].par_seconds[0], 9);
    EXPECT_EQ(levels[1].par_seconds[2], -1);
    EXPECT_EQ(pack_source_game_text(text), pack(block("a.map", "A", "a", "1") + block("a.map", "B", "b", "1"), 2));
}

TEST(PackSource, FaultsNameTheirLine) {
    struct Bad {
        const char* what;
        std::string text;
        int line;
        // Part of the message is enough. Several cases look for the rejected text itself, such as
        // '01' or 'lots', so the message must quote what was written.
        const char* message;
    } cases[] = {
        {"empty", "", 0, "the pack is empty"},
        {"count not a number", "one\n" + block("a.map", "A", "a", "1"), 1, "the number of levels, 1..64"},
        {"octal count", "01\n" + block("a.map", "A", "a", "1"), 1, "not '01'"},
        {"too few levels", pack(block("a.map", "A", "a", "1"), 2), 1, "announces 2 levels but holds 4 level lines"},
        {"a line missing", pack("map a.map\ntitle A\ncode a\n"), 1, "holds 3 level lines"},
        {"labels out of order", pack("map a.map\ncode a\ntitle A\nfuel 1\n"), 3, "expected the 'title' line of level 1, found 'code'"},
        {"empty title", pack("map a.map\ntitle\ncode a\nfuel 1\n"), 3, "missing value after 'title'"},
        {"unsafe map name", pack(block("../a.map", "A", "a", "1")), 2, "must be a bare file name"},
        {"missing map", pack(block("gone.map", "A", "a", "1")), 2, "'gone.map' is not in"},
        {"lower-case title", pack(block("a.map", "Cave", "a", "1")), 3, "titles are written in capitals"},
        {"long title", pack(block("a.map", "ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVW", "a", "1")), 3,
         "the title has 49 characters; at most 48"},
        {"upper-case code", pack(block("a.map", "A", "Dawn", "1")), 4, "the code 'Dawn' cannot be typed"},
        {"long code", pack(block("a.map", "A", "abcdefg", "1")), 4, "cannot be typed"},
        {"code with a dot", pack(block("a.map", "A", "a.b", "1")), 4, "cannot be typed"},
        {"code used twice", pack(block("a.map", "A", "same", "1") + block("a.map", "B", "same", "1"), 2), 8,
         "the code 'same' is used by an earlier level"},
        {"fuel too large", pack(block("a.map", "A", "a", "256")), 5, "the fuel is a number 0..255"},
        {"fuel in octal", pack(block("a.map", "A", "a", "010")), 5, "without leading zeros"},
        {"fuel not a number", pack(block("a.map", "A", "a", "lots")), 5, "not 'lots'"},
        {"unwinnable with ship 3", pack(block("a.map", "A", "a", "1") + "unwinnable-with 3 # why\n"), 6,
         "with a ship 0, 1 or 2, not '3'"},
        {"unwinnable without a reason", pack(block("a.map", "A", "a", "1") + "unwinnable-with 1 #\n"), 6,
         "say why ship 1 cannot win the level"},
        {"unwinnable before any level", "1\nunwinnable-with 1 # x\n" + block("a.map", "A", "a", "1"), 2,
         "comes after the four lines of a level"},
        {"unwinnable inside a level", pack("map a.map\ntitle A\nunwinnable-with 1 # x\ncode a\nfuel 1\n"), 4,
         "comes after the four lines of a level"},
        {"unwinnable twice", pack(block("a.map", "A", "a", "1") + "unwinnable-with 1 # x\nunwinnable-with 1 # y\n"),
         7, "ship 1 is already declared unwinnable for a.map"},
        {"par without a colon", pack(block("a.map", "A", "a", "1") + "par 1 45\n"), 6, "expected 'par SHIP M:SS'"},
        {"par of ship 3", pack(block("a.map", "A", "a", "1") + "par 3 0:45\n"), 6, "not '3 0:45'"},
        {"par of no time", pack(block("a.map", "A", "a", "1") + "par 0 0:00\n"), 6, "a second or more"},
        {"par seconds past 59", pack(block("a.map", "A", "a", "1") + "par 0 1:75\n"), 6, "M:SS"},
        {"par before any level", "1\npar 0 0:30\n" + block("a.map", "A", "a", "1"), 2,
         "a par line comes after the four lines of a level"},
        {"par twice", pack(block("a.map", "A", "a", "1") + "par 2 0:30\npar 2 0:40\n"), 7,
         "ship 2 already has a par for a.map"},
    };
    TempDir dir;
    // This is the one map in the directory, so the case naming gone.map fails for want of the
    // file, while the cases that use a.map get past that check and reach the fault they are about.
    write_text_file(dir.file("a.map"), "1 1 0 0 0\n");
    for (const Bad& b : cases) {
        SCOPED_TRACE(b.what);
        std::vector<PackLevel> levels;
        std::vector<Diagnostic> problems = pack_source_check(b.text, "p.txt", dir.path(), levels);
        // An empty list has to stop the case here, because problems[0] is read next.
        ASSERT_FALSE(problems.empty());
        // Only the first report is compared. One mistake may lead to more reports after it, but
        // the one at the cause must come first.
        EXPECT_EQ(problems[0].line, b.line);
        EXPECT_NE(problems[0].message.find(b.message), std::string::npos) << problems[0].message;
    }
}

}  // namespace
