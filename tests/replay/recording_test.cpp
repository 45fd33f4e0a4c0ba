// SPDX-License-Identifier: GPL-3.0-or-later
// Recording an attempt: the records reach the disk while the level is still
// being played, and a recording that cannot be kept says so.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "packs/pack.h"
#include "replay/replay_file.h"
#include "replay/session.h"
#include "shell/globals.h"
#include "support/disk_full.h"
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
    PipedStderr err;
    {
        ScopedDiskFull full(REPLAY_HEADER_SIZE + 10);
        recording_open();
        ASSERT_NE(replay_file, nullptr);
        play(3 * RECORDING_FLUSH_STEPS);
        session_end();
    }
    std::string said = err.text();
    EXPECT_EQ(said, "vexorb: cannot write replays/replay000.rpl: File too large\n");
    EXPECT_EQ(replay_file, nullptr);
}

// A kill in the first second of an attempt still leaves a replay that opens.
TEST_F(RecordingTest, TheHeaderIsOnDiskAsTheAttemptStarts) {
    recording_open();
    ASSERT_NE(replay_file, nullptr);
    EXPECT_EQ(size_on_disk("replays/replay000.rpl"), REPLAY_HEADER_SIZE);
    play(3);
    EXPECT_EQ(size_on_disk("replays/replay000.rpl"), REPLAY_HEADER_SIZE);
    session_end();
}

// Whatever sits under the next replay's name that is not a plain file is
// left as it is: one line, and the level is played unrecorded.
TEST_F(RecordingTest, ANameThatIsNotAPlainFileIsNeverRecordedInto) {
    write_text_file("victim", "keep me");
    struct Case {
        const char* what;
        std::function<void()> plant;
        const char* reason;
    };
    const Case cases[] = {
        {"a link to a file", [] { ASSERT_EQ(symlink("../victim", "replays/replay000.rpl"), 0); },
         "Too many levels of symbolic links"},
        {"a FIFO", [] { ASSERT_EQ(mkfifo("replays/replay000.rpl", 0644), 0); }, "not a regular file"},
        {"a folder", [] { ASSERT_EQ(mkdir("replays/replay000.rpl", 0755), 0); }, "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::system("rm -rf replays/replay000.rpl");
        c.plant();
        replay_number = 0;
        ::testing::internal::CaptureStderr();
        recording_open();
        play(3);
        session_end();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string("vexorb: cannot record replays/replay000.rpl: ") + c.reason + "\n");
        EXPECT_EQ(read_text_file("victim"), "keep me");
    }
}

}  // namespace
