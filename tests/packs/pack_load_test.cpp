// SPDX-License-Identifier: GPL-3.0-or-later
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <set>
#include <string>

#include "pack_test_support.h"

namespace {

using PackLoadTest = PackFolderTest;

std::set<std::string> folder_entries(const std::string& path) {
    std::set<std::string> names;
    DIR* d = opendir(path.c_str());
    if (d == nullptr) return names;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") names.insert(n);
    }
    closedir(d);
    return names;
}

TEST_F(PackLoadTest, ReadsTheAnnouncedLevelsAndIgnoresFurtherBlocks) {
    level_map_file[2] = "left by an earlier pack";
    std::string text = "2\n" + level_block("one.map", "THE FIRST CAVE", "abc1", "100") +
                       level_block("two.map", "SECOND", "x", "0x20") +
                       level_block("three.map", "THIRD", "y", "30");
    ASSERT_TRUE(load_plain(text));
    EXPECT_EQ(level_count, 2);
    EXPECT_EQ(level_map_file[0], "one.map");
    EXPECT_EQ(level_name[0], "THE FIRST CAVE\n");  // 14 characters stored as 15
    EXPECT_EQ(level_code[0], "abc1");
    EXPECT_EQ(level_fuel[0], 100);
    EXPECT_EQ(level_map_file[1], "two.map");
    EXPECT_EQ(level_name[1], "SECOND\n");
    EXPECT_EQ(level_fuel[1], 32);
    EXPECT_EQ(level_map_file[2], "left by an earlier pack");
}

TEST_F(PackLoadTest, CountIsReadWithAutomaticBase) {
    std::string blocks;
    for (int i = 0; i < 10; i++) blocks += level_block("m" + std::to_string(i), "T", "c", "1");
    ASSERT_TRUE(load_plain("010\n" + blocks));
    EXPECT_EQ(level_count, 8);
    ASSERT_TRUE(load_plain("0x3\n" + blocks));
    EXPECT_EQ(level_count, 3);
    // "08" is 0 followed by the word 8: no levels.
    EXPECT_FALSE(load_plain("08\n" + blocks));
    EXPECT_EQ(level_count, -1);
}

TEST_F(PackLoadTest, TitleIsTheRestOfTheLineWithItsLineEnd) {
    struct Case {
        const char* text;
        const char* title;
    } cases[] = {
        {"1\nmap a\ntitle THE FIRST CAVE\ncode c\nfuel 1\n", "THE FIRST CAVE\n"},
        {"1\r\nmap a\r\ntitle THE FIRST CAVE\r\ncode c\r\nfuel 1\r\n", "THE FIRST CAVE\n"},
        // Only the white space before the title goes; inner and trailing stay.
        {"1\nmap a\ntitle \t  TWO  WORDS  \ncode c\nfuel 1\n", "TWO  WORDS  \n"},
        // A CR that is not part of a line end is kept.
        {"1\nmap a\ntitle A\rB\ncode c\nfuel 1\n", "A\rB\n"},
        // An empty title takes the next line, which shifts the fields.
        {"1\nmap a\ntitle\nLATE TITLE\ncode c\nfuel 1\n", "LATE TITLE\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(load_plain(c.text));
        EXPECT_EQ(level_name[0], c.title);
        EXPECT_EQ(level_code[0], "c");
        EXPECT_EQ(level_fuel[0], 1);
    }
}

TEST_F(PackLoadTest, OverlongTitleIsSplitAfter127Characters) {
    std::string title(130, 'X');
    std::string text = "2\n" + level_block("a", title, "c", "1") + level_block("b", "B", "d", "2");
    // The three characters left over become the code label, "code" becomes
    // the code, "c" the fuel label, and "fuel" is no number: the first block
    // breaks off and nothing is left.
    EXPECT_FALSE(load_plain(text));
    ASSERT_TRUE(load_plain("1\n" + level_block("a", std::string(127, 'Y'), "c", "1")));
    EXPECT_EQ(level_name[0], std::string(127, 'Y'));  // no room left for the line end
    EXPECT_EQ(level_code[0], "c");
}

TEST_F(PackLoadTest, WordsAreCutAt255Characters) {
    std::string long_name(300, 'm');
    // The cut-off end of the map name is taken as the title's label.
    ASSERT_TRUE(load_plain("1\n" + level_block(long_name, "T", "c", "5")));
    EXPECT_EQ(level_map_file[0], std::string(255, 'm'));
    EXPECT_EQ(level_name[0], "title T\n");
    EXPECT_EQ(level_fuel[0], 5);
    // In a code, the rest lands where the fuel label is expected and the
    // block cannot be finished.
    std::string text = "2\n" + level_block("a", "A", "c", "1") + level_block("b", "B", std::string(300, 'k'), "2");
    ASSERT_TRUE(load_plain(text));
    EXPECT_EQ(level_count, 1);
}

TEST_F(PackLoadTest, BadPacksLoadOnlyCompleteLevelsOrNothing) {
    std::string three = level_block("a", "A", "c", "1") + level_block("b", "B", "d", "2") +
                        level_block("c", "C", "e", "3");
    std::string sixty_five;
    for (int i = 0; i < 65; i++) sixty_five += level_block("m" + std::to_string(i), "T", "c", "1");
    struct Case {
        std::string name;
        std::string text;
        int count;  // -1: unreadable
    } cases[] = {
        {"empty text", "", -1},
        {"no count", "levels\n" + three, -1},
        {"count 0", "0\n" + three, -1},
        {"negative count", "-2\n" + three, -1},
        {"count too big for an int", "99999999999\n" + three, -1},
        {"count above the blocks", "5\n" + three, 3},
        {"count above 64", "65\n" + sixty_five, 64},
        {"huge count", "1000000\n" + three, 3},
        {"ends inside the first block", "1\nmap a\ntitle A\ncode", -1},
        {"ends before the first title", "1\nmap a\ntitle   \n", -1},
        {"ends inside the second block", "2\n" + level_block("a", "A", "c", "1") + "map b\ntitle B\n", 1},
        {"fuel is no number", "2\n" + level_block("a", "A", "c", "1") + level_block("b", "B", "d", "lots"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(load_plain(c.text), c.count != -1);
        EXPECT_EQ(level_count, c.count);
    }
    // The 64th level is read in full.
    ASSERT_TRUE(load_plain("65\n" + sixty_five));
    EXPECT_EQ(level_map_file[63], "m63");
}

TEST_F(PackLoadTest, UnreadablePackLeavesTheTablesAlone) {
    ASSERT_TRUE(load_plain("1\n" + level_block("kept.map", "KEPT", "k", "9")));
    EXPECT_FALSE(load_plain("1\nmap broken.map\n"));
    EXPECT_EQ(level_count, -1);
    EXPECT_EQ(level_map_file[0], "kept.map");
    EXPECT_EQ(level_name[0], "KEPT\n");

    pack_choose("missing.lp");
    EXPECT_FALSE(pack_load());
    EXPECT_EQ(level_count, -1);
    // A folder (or FIFO) named like a pack is not read.
    ASSERT_EQ(mkdir("maps/folder.lp", 0755), 0);
    pack_choose("folder.lp");
    EXPECT_FALSE(pack_load());
    ASSERT_EQ(mkfifo("maps/pipe.lp", 0644), 0);
    pack_choose("pipe.lp");
    EXPECT_FALSE(pack_load());  // returns at once instead of waiting for a writer
    EXPECT_EQ(level_count, -1);
}

// A replay keeps the starting fuel in one byte: more than 255 is loaded as
// 255, with one line naming the pack and the level, so that every replay of
// the level plays back with the tank it was flown with.
TEST_F(PackLoadTest, FuelIsClampedToWhatAReplayCanHold) {
    struct Case {
        const char* written;
        int fuel;
        const char* said;
    } cases[] = {
        {"-5", 0, ""},
        {"0", 0, ""},
        {"255", 255, ""},
        {"017", 15, ""},
        {"256", 255,
         "vexorb: maps/test.lp level 2 (b.map): fuel 256 is more than a replay can hold; using 255\n"},
        {"9999", 255,
         "vexorb: maps/test.lp level 2 (b.map): fuel 9999 is more than a replay can hold; using 255\n"},
        {"0x7fffffff", 255,
         "vexorb: maps/test.lp level 2 (b.map): fuel 2147483647 is more than a replay can hold; using 255\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(load_plain("2\n" + level_block("a.map", "A", "c", "1") +
                               level_block("b.map", "B", "d", c.written)));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
        EXPECT_EQ(level_fuel[1], c.fuel);
    }
}

TEST_F(PackLoadTest, LoadingWritesNoFile) {
    ASSERT_TRUE(load_plain("1\n" + level_block("a", "A", "c", "1")));
    EXPECT_FALSE(load_plain("0\n"));
    pack_choose("missing.lp");
    EXPECT_FALSE(pack_load());
    EXPECT_EQ(folder_entries(dir_.path()), std::set<std::string>{"maps"});
    EXPECT_EQ(folder_entries(dir_.file("maps")), std::set<std::string>{"test.lp"});
}

TEST_F(PackLoadTest, ChoosingAPackCutsItsNameAndForcesAReload) {
    ASSERT_TRUE(load_plain("1\n" + level_block("a", "A", "c", "1")));
    EXPECT_EQ(level_count, 1);
    std::string long_name(300, 'n');
    pack_choose(long_name.c_str());
    EXPECT_EQ(level_count, -1);
    EXPECT_EQ(std::string(pack_file_name), std::string(255, 'n'));
    pack_choose("other.lp");
    EXPECT_STREQ(pack_file_name, "other.lp");
}

}  // namespace
