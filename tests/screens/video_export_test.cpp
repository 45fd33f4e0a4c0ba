// SPDX-License-Identifier: GPL-3.0-or-later
// E in the replay browser: the selected replay filmed into videos/, the
// screen alive meanwhile, Escape leaving nothing behind, and names never
// reused.
#include <dirent.h>
#include <sys/stat.h>
#include <webp/demux.h>

#include <string>

#include "replay/replay_browser.h"
#include "replay/video_file.h"
#include "screens/records_fixture.h"
#include "screens/video_export.h"
#include "support/temp_dir.h"

namespace {

int webp_frames(const std::string& path) {
    std::string bytes = read_text_file(path);
    WebPData data = {(const uint8_t*)bytes.data(), bytes.size()};
    WebPDemuxer* demux = WebPDemux(&data);
    if (demux == nullptr) return -1;
    int frames = (int)WebPDemuxGetI(demux, WEBP_FF_FRAME_COUNT);
    WebPDemuxDelete(demux);
    return frames;
}

// Every entry of the folder, hidden ones too.
int files_in(const char* folder) {
    int n = 0;
    DIR* dir = opendir(folder);
    if (dir == nullptr) return 0;
    while (dirent* entry = readdir(dir))
        n += std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0;
    closedir(dir);
    return n;
}

class VideoExportTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // The real maps and a short shipped flight among the player's replays.
        ASSERT_EQ(symlink(VEXORB_GAME_DIR "/maps", "maps"), 0);
        ASSERT_EQ(symlink(VEXORB_GAME_DIR "/sound", "sound"), 0);
        std::string demo = read_text_file(VEXORB_GAME_DIR "/demos/demo1.rpl");
        // Cut after 200 steps, the last record ending the flight.
        demo.resize(260 + 7 * 200);
        demo[demo.size() - 1] = 3;
        write_text_file("replays/short.rpl", demo);
        screen_state = STATE_REPLAYBROWSER;
        run_until_timer(32);
        ASSERT_EQ(replay_list.length(), 1);
    }

    // Steps until the export ends (at most limit); the steps it took.
    int run_export(int limit = 200) {
        int n = 0;
        while (video_export_running() && n < limit) {
            step();
            n++;
        }
        return n;
    }
};

}  // namespace

TEST_F(VideoExportTest, EFilmsTheSelectedReplayAStepAtATime) {
    press('e');
    ASSERT_TRUE(video_export_running());
    int steps = run_export();
    EXPECT_FALSE(video_export_running());
    // 200 flight steps at 8 a screen step: the screen was drawn meanwhile.
    EXPECT_GE(steps, 200 / VIDEO_EXPORT_STEPS_PER_FRAME - 2);
    EXPECT_EQ(STATE_REPLAYBROWSER, screen_state);
    EXPECT_EQ("SAVED VIDEOS/SHORT.WEBP", video_export.message);
    // A frame every 2nd step and one of the last: 101.
    EXPECT_EQ(101, webp_frames("videos/short.webp"));
    // Again: a new name, the first film kept.
    press('e');
    run_export();
    EXPECT_EQ("SAVED VIDEOS/SHORT-2.WEBP", video_export.message);
    EXPECT_EQ(101, webp_frames("videos/short-2.webp"));
    EXPECT_EQ(101, webp_frames("videos/short.webp"));
    EXPECT_EQ(2, files_in("videos"));
}

TEST_F(VideoExportTest, EscapeCancelsAndLeavesNoFile) {
    press('e');
    for (int i = 0; i < 5; i++) step();
    ASSERT_TRUE(video_export_running());
    press(SDLK_ESCAPE);
    EXPECT_FALSE(video_export_running());
    EXPECT_EQ("EXPORT CANCELLED", video_export.message);
    // The Escape was the export's: the browser stays.
    for (int i = 0; i < 40; i++) step();
    EXPECT_EQ(STATE_REPLAYBROWSER, screen_state);
    struct stat st;
    EXPECT_TRUE(stat("videos", &st) != 0 || files_in("videos") == 0);
}

TEST_F(VideoExportTest, AReplayThatCannotPlaySaysSoAndWritesNothing) {
    unlink("maps");
    mkdir("maps", 0755);
    press('e');
    EXPECT_FALSE(video_export_running());
    EXPECT_EQ("CANNOT EXPORT THIS REPLAY", video_export.message);
    struct stat st;
    EXPECT_NE(0, stat("videos", &st));
}

TEST(VideoFile, NamesAreNeverReusedAndFailuresSayWhy) {
    TempDir dir;
    std::string reason;
    std::vector<uint8_t> bytes = {1, 2, 3};
    EXPECT_EQ("fast", video_base_name("replays/fast.rpl"));
    EXPECT_EQ("a.b", video_base_name("high/a.b.rpl"));
    EXPECT_EQ(".rpl", video_base_name(".rpl"));
    std::string folder = dir.file("videos");
    EXPECT_EQ(folder + "/fast.webp", save_video(folder, "fast", "webp", bytes, reason));
    dir.write("videos/fast-2.webp", "mine");
    EXPECT_EQ(folder + "/fast-3.webp", save_video(folder, "fast", "webp", bytes, reason));
    EXPECT_EQ("mine", read_text_file(folder + "/fast-2.webp"));
    EXPECT_EQ("\x01\x02\x03", read_text_file(folder + "/fast-3.webp"));
    // Only the films: no temporary file stays.
    EXPECT_EQ(3, files_in(folder.c_str()));
    dir.write("plain", "x");
    EXPECT_EQ("", save_video(dir.file("plain"), "fast", "webp", bytes, reason));
    EXPECT_EQ(0u, reason.find("cannot write into " + dir.file("plain")));
}
