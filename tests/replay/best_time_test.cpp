// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "packs/pack.h"
#include "replay/best_time.h"
#include "shell/globals.h"
#include "support/disk_full.h"
#include "support/replay_fixture.h"
#include "support/temp_dir.h"

namespace {

using replay_fixture::write_replay;

// The name is cut at the first dot, not the last, so caves.old.lp gives caves, and a name that
// starts with a dot gives an empty prefix. The level index is zero-based and padded to three
// digits. Ship 3 has no suffix, and the result is an empty path.
TEST(BestReplayPath, PackNameUpToItsFirstDotLevelIndexAndShip) {
    const struct {
        const char* pack;
        int level;
        int ship;
        const char* path;
    } cases[] = {
        {"vexorb.lp", 0, 1, "high/vexorb-000-VP.rpl"},
        {"caves.old.lp", 12, 0, "high/caves-012-SR.rpl"},
        {"nodot", 63, 2, "high/nodot-063-XT.rpl"},
        {".lp", 5, 0, "high/-005-SR.rpl"},
        {"vexorb.lp", 0, 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(best_replay_path(c.pack, c.level, c.ship), c.path) << c.pack;
}

// A game folder with a two-level pack whose levels use the maps a.map and
// b.map, and the attempt just played as replays/replay000.rpl.
class BestTimeTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        // The tests count on replay_number being 0 after this, since the first call of complete()
        // has to write replays/replay000.rpl.
        reset_globals();
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        mkdir("replays", 0755);
        mkdir("high", 0755);
        std::snprintf(pack_file_name, sizeof pack_file_name, "%s", "vexorb.lp");
        level_count = 2;
        level_map_file[0] = "a.map";
        level_map_file[1] = "b.map";
        // Starts at the value that stands for no earlier best.
        previous_best_frames = -1;
    }
    void TearDown() override {
        level_count = -1;
        // Leaves the temporary folder before the dir member is destroyed, which happens after
        // TearDown.
        ASSERT_EQ(chdir("/"), 0);
    }

    // The update as the level-completed screen does it after a completed
    // attempt of frames steps at level 0 with ship.
    void complete(int frames, int ship, int last_result = 2) {
        // These globals tell the update which attempt was flown, and the recording written below
        // has to agree with them to be accepted. A last_result of 2 marks a completed flight, 1 a
        // lost ship and 3 an escape.
        chosen_ship = ship;
        current_level = 0;
        level_frames = frames;
        char name[64];
        std::snprintf(name, sizeof name, "replays/replay%.3i.rpl", replay_number);
        // The fuel byte differs between attempts, so the files can be told apart.
        write_replay(name, "a.map", replay_number, ship, frames, last_result);
        // The counter names the next free recording, so it must move on before the update, which
        // takes the file numbered one below it.
        replay_number++;
        best_time_update();
    }
};

TEST_F(BestTimeTest, FirstCompletionCopiesTheReplay) {
    complete(300, 1);
    EXPECT_EQ(previous_best_frames, -1);
    EXPECT_EQ(read_text_file("high/vexorb-000-VP.rpl"), read_text_file("replays/replay000.rpl"));
    EXPECT_EQ(completed_replay_frames("high/vexorb-000-VP.rpl"), 300);
}

// Follows attempts of 300, 300, 299 and 400 frames: the tie and the slower flight leave the file
// alone, and only 299 replaces it. After the last one previous_best_frames is 299, the time that
// attempt had to beat.
TEST_F(BestTimeTest, EqualTimeKeepsTheStoredFileAndOneFrameFewerReplacesIt) {
    complete(300, 1);
    std::string first = read_text_file("high/vexorb-000-VP.rpl");
    complete(300, 1);
    EXPECT_EQ(previous_best_frames, 300);
    EXPECT_EQ(read_text_file("high/vexorb-000-VP.rpl"), first);
    // The two recordings differ in their fuel byte, so the match above proves that the second was
    // not copied over the first.
    EXPECT_NE(read_text_file("replays/replay001.rpl"), first);
    complete(299, 1);
    EXPECT_EQ(previous_best_frames, 300);
    EXPECT_EQ(completed_replay_frames("high/vexorb-000-VP.rpl"), 299);
    complete(400, 1);
    EXPECT_EQ(previous_best_frames, 299);
    EXPECT_EQ(completed_replay_frames("high/vexorb-000-VP.rpl"), 299);
}

TEST_F(BestTimeTest, TwoShipsKeepTwoFiles) {
    complete(300, 0);
    complete(200, 2);
    EXPECT_EQ(completed_replay_frames("high/vexorb-000-SR.rpl"), 300);
    EXPECT_EQ(completed_replay_frames("high/vexorb-000-XT.rpl"), 200);
    EXPECT_FALSE(file_exists("high/vexorb-000-VP.rpl"));
}

TEST_F(BestTimeTest, PackWithoutADotUsesItsWholeName) {
    std::snprintf(pack_file_name, sizeof pack_file_name, "%s", "mycaves");
    complete(300, 1);
    EXPECT_EQ(completed_replay_frames("high/mycaves-000-VP.rpl"), 300);
}

TEST_F(BestTimeTest, OnlyTheAttemptJustFinishedIsEverCopied) {
    // Escape and a lost ship never count, however short.
    complete(10, 1, 3);
    complete(10, 1, 1);
    EXPECT_FALSE(file_exists("high/vexorb-000-VP.rpl"));
    // A recording that is not this play (another length, another map, or
    // cut short) is not taken either.
    level_frames = 50;
    // The two calls above used numbers 0 and 1. With the counter set to 3 below, this file is the
    // latest attempt, but it has 49 frames against the 50 just played.
    write_replay("replays/replay002.rpl", "a.map", 100, 1, 49, 2);
    replay_number = 3;
    best_time_update();
    // The length now matches, but level 0 uses a.map.
    write_replay("replays/replay002.rpl", "b.map", 100, 1, 50, 2);
    best_time_update();
    write_replay("replays/replay002.rpl", "a.map", 100, 1, 50, -1);
    best_time_update();
    EXPECT_FALSE(file_exists("high/vexorb-000-VP.rpl"));
    // No recording at all.
    replay_number = 0;
    // At zero there is no previous number, so the recordings still in the folder are not
    // considered.
    best_time_update();
    EXPECT_FALSE(file_exists("high/vexorb-000-VP.rpl"));
}

// The copy at the level's path may be another level's (the pack was
// reordered, or the level redesigned under a new map name) or another
// ship's: it is no previous high, and even a faster one is replaced.
TEST_F(BestTimeTest, ABestOfAnotherMapOrShipUnderTheLevelsPathIsIgnored) {
    const struct {
        const char* map;
        int ship;
    } strangers[] = {{"b.map", 1}, {"old-a.map", 1}, {"a.map", 2}};
    for (const auto& c : strangers) {
        SCOPED_TRACE(c.map);
        write_replay("high/vexorb-000-VP.rpl", c.map, 7, c.ship, 100, 2);
        EXPECT_EQ(level_best_frames("high/vexorb-000-VP.rpl", "a.map", 1), -1);
        complete(900, 1);
        EXPECT_EQ(previous_best_frames, -1);
        EXPECT_EQ(level_best_frames("high/vexorb-000-VP.rpl", "a.map", 1), 900);
    }
    // The level's own copy still counts.
    complete(950, 1);
    EXPECT_EQ(previous_best_frames, 900);
}

// An unreadable best reports -1, so even a slow 900-frame flight takes its place.
TEST_F(BestTimeTest, BrokenStoredBestCountsAsNoneAndIsReplaced) {
    write_text_file("high/vexorb-000-VP.rpl", "short");
    complete(900, 1);
    EXPECT_EQ(previous_best_frames, -1);
    EXPECT_EQ(completed_replay_frames("high/vexorb-000-VP.rpl"), 900);
}

// A copy that cannot be written (the disk is full) says so once and keeps
// the stored best as it was.
TEST_F(BestTimeTest, CopyThatFailsSaysSoAndKeepsTheStoredBest) {
    complete(300, 1);
    std::string stored = read_text_file("high/vexorb-000-VP.rpl");
    chosen_ship = 1;
    level_frames = 200;
    write_replay("replays/replay001.rpl", "a.map", 1, 1, 200, 2);
    replay_number = 2;
    PipedStderr err;
    {
        ScopedDiskFull full;
        best_time_update();
    }
    std::string said = err.text();
    EXPECT_EQ(said, "vexorb: cannot store the best time high/vexorb-000-VP.rpl: File too large\n");
    EXPECT_EQ(read_text_file("high/vexorb-000-VP.rpl"), stored);
}

TEST_F(BestTimeTest, MissingHighFolderIsMadeAgain) {
    ASSERT_EQ(rmdir("high"), 0);
    complete(300, 1);
    EXPECT_EQ(completed_replay_frames("high/vexorb-000-VP.rpl"), 300);
}

}  // namespace
