// SPDX-License-Identifier: GPL-3.0-or-later
// options.cfg: name-value lines beside vexorb.cfg; unknown lines ignored, a
// damaged file replaced by the defaults.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/config.h"
#include "shell/options.h"
#include "shell/video.h"
#include "support/sdl_leaks.h"
#include "support/temp_dir.h"

namespace {

TEST(OptionsTest, ParsesNameValueLines) {
    struct Case {
        const char* text;
        OptionsRead result;
        bool ghost, mute;
        bool hints = true;
        int assist = 100;
    } cases[] = {
        {"", OPTIONS_READ, false, false},
        {"ghost 1\nmute 1\n", OPTIONS_READ, true, true},
        {"mute 1", OPTIONS_READ, false, true},  // no line end, one setting
        {"  ghost   1  \r\n", OPTIONS_READ, true, false},
        {"ghost 1\nghost 0\n", OPTIONS_READ, false, false},  // the last line counts
        {"volume 7\nghost 1\n\n# note\n", OPTIONS_READ, true, false},  // unknown names ignored
        {"ghost 2\nmute 1\n", OPTIONS_DAMAGED, false, false},
        {"ghost\n", OPTIONS_DAMAGED, false, false},
        {"mute yes\n", OPTIONS_DAMAGED, false, false},
        {"ghost 1 1\n", OPTIONS_DAMAGED, false, false},
        {"mute 01\n", OPTIONS_DAMAGED, false, false},
        {"hints 0\nassist 65\n", OPTIONS_READ, false, false, false, 65},
        {"assist 80\nassist 50\n", OPTIONS_READ, false, false, true, 50},
        {"assist 100\n", OPTIONS_READ, false, false, true, 100},
        {"assist 70\n", OPTIONS_DAMAGED, false, false},  // only the listed speeds
        {"assist 050\n", OPTIONS_DAMAGED, false, false},
        {"assist\n", OPTIONS_DAMAGED, false, false},
        {"hints 2\n", OPTIONS_DAMAGED, false, false},
    };
    for (const Case& c : cases) {
        Options o;
        o.ghost = o.mute = true;  // defaults must replace whatever was there
        o.hints = false;
        o.assist = 80;
        EXPECT_EQ(options_parse(c.text, o), c.result) << c.text;
        EXPECT_EQ(o.ghost, c.ghost) << c.text;
        EXPECT_EQ(o.mute, c.mute) << c.text;
        EXPECT_EQ(o.hints, c.hints) << c.text;
        EXPECT_EQ(o.assist, c.assist) << c.text;
    }
    Options o;
    EXPECT_EQ(options_parse(std::string(20000, 'x'), o), OPTIONS_DAMAGED);
}

class OptionsFileTest : public ::testing::Test {
protected:
    TempDir dir;
    ScopedChdir inside{dir.path()};
    void TearDown() override { options = Options(); }
};

TEST_F(OptionsFileTest, SavedBesideTheConfigurationAndReadBack) {
    options.ghost = true;
    options.mute = false;
    options.hints = false;
    options.assist = 65;
    ASSERT_TRUE(options_save());
    EXPECT_EQ(read_text_file("options.cfg"), "ghost 1\nmute 0\nhints 0\nassist 65\n");
    EXPECT_FALSE(file_exists("options.cfg.tmp"));
    options = Options();
    options_load();
    EXPECT_TRUE(options.ghost);
    EXPECT_FALSE(options.mute);
    EXPECT_FALSE(options.hints);
    EXPECT_EQ(options.assist, 65);
    // vexorb.cfg keeps its own two lines: nothing of ours goes there.
    EXPECT_FALSE(file_exists("vexorb.cfg"));

    const char* saved = config_path;
    mkdir("conf", 0755);
    config_path = "conf/vexorb.cfg";
    EXPECT_EQ(options_path(), "conf/options.cfg");
    EXPECT_TRUE(options_save());
    EXPECT_TRUE(file_exists("conf/options.cfg"));
    config_path = saved;
}

TEST_F(OptionsFileTest, DamagedFileIsReplacedByTheDefaults) {
    write_text_file("options.cfg", "ghost 1\nmute maybe\n");
    testing::internal::CaptureStderr();
    options_load();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(options.ghost);
    EXPECT_FALSE(options.mute);
    EXPECT_EQ(read_text_file("options.cfg"), "ghost 0\nmute 0\nhints 1\nassist 100\n");
    EXPECT_NE(err.find("options.cfg"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(OptionsFileTest, MissingFileGivesTheDefaultsSilently) {
    options.ghost = true;
    testing::internal::CaptureStderr();
    options_load();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(options.ghost);
    EXPECT_FALSE(file_exists("options.cfg"));
}

TEST_F(OptionsFileTest, UnwritableFolderIsReportedOnce) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    chmod(".", 0555);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(options_save());
    std::string err = testing::internal::GetCapturedStderr();
    chmod(".", 0755);
    EXPECT_NE(err.find("options.cfg"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace

namespace {

// Mute silences every mixer channel and survives the audio device reopening
// after a display restart.
TEST(MuteTest, SilencesAllChannelsAndHoldsAcrossADisplayRestart) {
    options = Options();
    SdlStartLeaksIgnored sdl_start;
    ASSERT_NE(video_init(false), nullptr);
    if (!audio_available) {
        video_close();
        GTEST_SKIP() << "no audio device";
    }
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME);
    options.mute = true;
    options_apply_mute();
    for (int channel = 0; channel < Mix_AllocateChannels(-1); channel++) EXPECT_EQ(Mix_Volume(channel, -1), 0);
    video_shutdown();
    ASSERT_NE(video_init(false), nullptr);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    options.mute = false;
    options_apply_mute();
    EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
    video_close();
    options = Options();
}

}  // namespace

namespace {

// The audio device rests while no sound plays and runs again the step a
// sound starts, looping ones included.
TEST(AudioRestTest, DevicePausesOnlyWhileNothingPlays) {
    SdlStartLeaksIgnored sdl_start;
    ASSERT_NE(video_init(false), nullptr);
    if (!audio_available) {
        video_close();
        GTEST_SKIP() << "no audio device";
    }
    std::vector<Uint8> samples(22050 * 4, 0);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples.data(), (Uint32)samples.size());
    ASSERT_NE(chunk, nullptr);
    audio_rest_when_silent();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    int channel = Mix_PlayChannelTimed(-1, chunk, -1, -1);
    ASSERT_NE(channel, -1);
    audio_rest_when_silent();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    audio_rest_when_silent();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    Mix_HaltChannel(channel);
    audio_rest_when_silent();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    Mix_FreeChunk(chunk);
    video_close();
}

}  // namespace
