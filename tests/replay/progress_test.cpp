// SPDX-License-Identifier: GPL-3.0-or-later
// The progress kept per pack, map and ship: its file both ways, damage, and
// the first start that takes it from the best times already in "high/".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>

#include "app/state_reset.h"
#include "packs/pack.h"
#include "packs/pack_codec.h"
#include "replay/progress.h"
#include "support/replay_fixture.h"
#include "support/temp_dir.h"

namespace {

using replay_fixture::write_replay;

TEST(Progress, TheFileRoundTripsAndMarksNeverGoDown) {
    ProgressTable table;
    EXPECT_TRUE(table.raise("levels.lp", "outer-gate.map", 1, MARK_REACHED));
    EXPECT_TRUE(table.raise("levels.lp", "outer-gate.map", 1, MARK_DONE));
    EXPECT_FALSE(table.raise("levels.lp", "outer-gate.map", 1, MARK_REACHED));  // done stays done
    EXPECT_TRUE(table.raise("levels.lp", "outer-gate.map", 2, MARK_REACHED));
    EXPECT_TRUE(table.raise("my pack 100%.lp", "cave.map", 0, MARK_DONE));   // blanks and '%' in a name
    EXPECT_FALSE(table.raise("levels.lp", "outer-gate.map", 3, MARK_DONE));  // no such ship

    std::string text = progress_format(table);
    EXPECT_NE(text.find("my%20pack%20100%25.lp cave.map 0 done\n"), std::string::npos) << text;
    ProgressTable back;
    std::string fault;
    ASSERT_TRUE(progress_parse(text, back, fault)) << fault;
    EXPECT_EQ(back.marks, table.marks);
    EXPECT_EQ(back.get("levels.lp", "outer-gate.map", 1), MARK_DONE);
    EXPECT_EQ(back.get("levels.lp", "outer-gate.map", 2), MARK_REACHED);
    EXPECT_EQ(back.get("levels.lp", "outer-gate.map", 0), MARK_NONE);
    EXPECT_EQ(back.get("my pack 100%.lp", "cave.map", 0), MARK_DONE);
}

TEST(Progress, OtherLinesAreSkippedAndDamageIsRefused) {
    ProgressTable table;
    std::string fault;
    ASSERT_TRUE(
        progress_parse("# comment\n\na.lp b.map 1\na.lp b.map 1 done later\na.lp b.map 1 finished\n"
                       "a.lp c.map 2 reached\r\nstars 3\n",
                       table, fault))
        << fault;
    ASSERT_EQ(table.marks.size(), 1u);
    EXPECT_EQ(table.get("a.lp", "c.map", 2), MARK_REACHED);

    struct Bad {
        std::string text;
        const char* fault;
    } cases[] = {
        {"a.lp b.map 0 done\na.lp b.map 3 done\n", "line 2"},
        {"a.lp b.map x reached\n", "line 1"},
        {"a%2.lp b.map 0 done\n", "line 1"},
        {"a%zz.lp b.map 0 done\n", "line 1"},
        {std::string("a.lp b.map 0 done\n\0\n", 20), "NUL"},
        {std::string(1100000, '#'), "megabyte"},
    };
    for (const Bad& b : cases) {
        table.raise("left.lp", "over.map", 0, MARK_DONE);
        EXPECT_FALSE(progress_parse(b.text, table, fault)) << b.text.substr(0, 40);
        EXPECT_NE(fault.find(b.fault), std::string::npos) << fault;
        EXPECT_TRUE(table.marks.empty());
    }
}

// A scratch game folder with a two-level pack whose maps differ.
class ProgressFolderTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedChdir inside{dir.path()};

    void SetUp() override {
        reset_all_state();
        mkdir("maps", 0755);
        mkdir("high", 0755);
        write_text_file("maps/two.lp", pack_encode_bytes("2\nmap a.map\ntitle A\ncode a\nfuel 9\n"
                                                         "map b.map\ntitle B\ncode b\nfuel 9\n"));
        // Level 1 with ship 1 was won; the best of level 2 is of another map
        // (the pack was reordered since), so it does not count.
        write_replay("high/two-000-VP.rpl", "a.map", 9, 1, 40, 2);
        write_replay("high/two-001-SR.rpl", "a.map", 9, 0, 40, 2);
        write_replay("high/two-001-XT.rpl", "b.map", 9, 2, 40, 1);  // lost: no best
    }
    void TearDown() override { reset_all_state(); }
};

TEST_F(ProgressFolderTest, TheFirstStartTakesTheProgressFromTheBestTimes) {
    const ProgressTable& table = progress_table();
    EXPECT_EQ(table.get("two.lp", "a.map", 1), MARK_DONE);
    EXPECT_EQ(table.get("two.lp", "b.map", 0), MARK_NONE);
    EXPECT_EQ(table.get("two.lp", "b.map", 2), MARK_NONE);
    EXPECT_EQ(table.marks.size(), 1u);
    // Written at once, and read back as it is on the next start.
    EXPECT_EQ(read_text_file("progress.cfg"), progress_format(table));
    write_text_file("progress.cfg", "two.lp b.map 0 reached\n");
    reset_all_state();
    EXPECT_EQ(progress_table().get("two.lp", "b.map", 0), MARK_REACHED);
    EXPECT_EQ(progress_table().get("two.lp", "a.map", 1), MARK_NONE);  // no seeding over a file
}

TEST_F(ProgressFolderTest, ADamagedFileIsKeptAsideWithOneLineAndTheBestTimesServe) {
    const std::string damaged = "two.lp b.map 0 done\ntwo.lp b.map 7 done\n";
    write_text_file("progress.cfg", damaged);
    testing::internal::CaptureStderr();
    const ProgressTable& table = progress_table();
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(
        said,
        "vexorb: progress.cfg is damaged (line 2: expected 'PACK MAP SHIP done' with a ship 0, 1 or 2); "
        "kept it as progress.cfg.damaged, and the progress is taken from the best times\n");
    EXPECT_EQ(read_text_file("progress.cfg.damaged"), damaged);
    EXPECT_EQ(table.get("two.lp", "b.map", 0), MARK_NONE);
    EXPECT_EQ(table.get("two.lp", "a.map", 1), MARK_DONE);
    EXPECT_EQ(read_text_file("progress.cfg"), progress_format(table));
}

TEST_F(ProgressFolderTest, MarksFollowTheMapsOfTheCurrentPack) {
    std::snprintf(pack_file_name, sizeof pack_file_name, "%s", "two.lp");
    ASSERT_TRUE(pack_load());
    EXPECT_TRUE(level_startable(0, 2));  // the first level always
    EXPECT_FALSE(level_startable(1, 2));
    progress_mark_reached_by_code(1);
    for (int ship = 0; ship < 3; ship++) EXPECT_TRUE(level_startable(1, ship));
    progress_mark(1, 2, MARK_DONE);
    EXPECT_EQ(level_mark(1, 2), MARK_DONE);
    EXPECT_FALSE(level_startable(2, 0));  // past the pack's end

    // The pack reordered: the marks go with the maps, not the places.
    write_text_file("maps/two.lp", pack_encode_bytes("2\nmap b.map\ntitle B\ncode b\nfuel 9\n"
                                                     "map a.map\ntitle A\ncode a\nfuel 9\n"));
    reset_all_state();
    std::snprintf(pack_file_name, sizeof pack_file_name, "%s", "two.lp");
    ASSERT_TRUE(pack_load());
    EXPECT_EQ(level_mark(0, 2), MARK_DONE);
    EXPECT_EQ(level_mark(1, 1), MARK_DONE);
    EXPECT_EQ(level_mark(1, 0), MARK_NONE);
}

TEST_F(ProgressFolderTest, AFileThatCannotBeReadIsNotWrittenOver) {
    mkdir("progress.cfg", 0755);  // a folder where the file should be
    testing::internal::CaptureStderr();
    std::snprintf(pack_file_name, sizeof pack_file_name, "%s", "two.lp");
    ASSERT_TRUE(pack_load());
    progress_mark(1, 0, MARK_REACHED);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("vexorb: cannot read progress.cfg"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1);
    struct stat st;
    ASSERT_EQ(stat("progress.cfg", &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(level_mark(1, 0), MARK_REACHED);  // kept for this run
}

}  // namespace
