// SPDX-License-Identifier: GPL-3.0-or-later
// Recording an attempt: the records reach the disk while the level is still
// being played, and a recording that cannot be kept says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "packs/pack.h"
#include "replay/replay_file.h"
#include "replay/session.h"
#include "shell/globals.h"
#include "support/temp_dir.h"

namespace {

class RecordingTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override {
        reset_globals();
        ASSERT_EQ(chdir(dir.path().c_str()), 0);
        mkdir("replays", 0755);
        level_count = 1;
        current_level = 0;
        level_map_file[0] = "a.map";
        level_fuel[0] = 40;
        chosen_ship = 1;
    }
    void TearDown() override {
        session_end();
        level_count = -1;
        ASSERT_EQ(chdir("/"), 0);
    }
    // Size on disk now, with the file still open (what a kill -9 would leave).
    static long size_on_disk(const char* path) {
        struct stat st;
        return stat(path, &st) == 0 ? (long)st.st_size : -1;
    }
    void play(int steps, int last_result = 0) {
        Uint8 keys[KEY_COUNT] = {};
        keys[key_thrust] = 1;
        for (int i = 0; i < steps; i++) recording_frame(keys, i == steps - 1 ? last_result : 0);
    }
};

TEST_F(RecordingTest, RecordsReachTheFileAtLeastOnceASecondOfPlay) {
    recording_open();
    ASSERT_NE(replay_file, nullptr);
    const long header = REPLAY_HEADER_SIZE, record = REPLAY_RECORD_SIZE;
    play(RECORDING_FLUSH_STEPS - 1);
    long before = size_on_disk("replays/replay000.rpl");
    play(1);
    // 55 steps are 990 ms of play: by then every record is on disk.
    EXPECT_EQ(size_on_disk("replays/replay000.rpl"), header + RECORDING_FLUSH_STEPS * record);
    EXPECT_LT(before, header + RECORDING_FLUSH_STEPS * record);
    play(6 * RECORDING_FLUSH_STEPS);  // six seconds more
    EXPECT_EQ(size_on_disk("replays/replay000.rpl"), header + 7 * RECORDING_FLUSH_STEPS * record);
    // The end of the attempt is written at once, whatever the count.
    play(3, 1);
    EXPECT_EQ(size_on_disk("replays/replay000.rpl"), header + (7 * RECORDING_FLUSH_STEPS + 3) * record);
}

TEST_F(RecordingTest, FileThatCannotBeMadeSaysSoAndTheLevelIsPlayedUnrecorded) {
    ASSERT_EQ(rmdir("replays"), 0);
    ::testing::internal::CaptureStderr();
    recording_open();
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(replay_file, nullptr);
    EXPECT_EQ(said, "vexorb: cannot record replays/replay000.rpl: No such file or directory\n");
    play(100);  // nothing to write to, nothing said
    EXPECT_EQ(replay_number, 1);
}

TEST_F(RecordingTest, FullDiskSaysSoOnceAndStopsTheRecording) {
    if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
    ASSERT_EQ(symlink("/dev/full", "replays/replay000.rpl"), 0);
    ::testing::internal::CaptureStderr();
    recording_open();
    ASSERT_NE(replay_file, nullptr);
    play(3 * RECORDING_FLUSH_STEPS);
    session_end();
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(said, "vexorb: cannot write replays/replay000.rpl: No space left on device\n");
    EXPECT_EQ(replay_file, nullptr);
}

}  // namespace
