// SPDX-License-Identifier: GPL-3.0-or-later
// options.cfg: name-value lines beside vexorb.cfg; unknown lines ignored, a
// damaged file replaced by the defaults.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <sys/stat.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "shell/config.h"
#include "shell/music.h"
#include "shell/options.h"
#include "shell/settings.h"
#include "shell/video.h"
#include "support/sdl_leaks.h"
#include "support/temp_dir.h"

namespace {

// Each row pairs a file's text with the result and the settings expected afterwards. A damaged
// file is refused as a whole: "ghost 1" followed by "effects_volume 11" ends with ghost off and
// the volume at its default 8, although the first line was good.
TEST(OptionsTest, ParsesNameValueLines) {
    // The limits are tried from both sides: effects_volume takes 0 and 10 but refuses -1 and 11,
    // and pad_fire takes 15 but refuses 16. The eleven-digit pad_fire is too big for a 32-bit int
    // and must count as damage, not wrap round into the range.
    struct Case {
        const char* text;
        OptionsRead result;
        bool ghost, mute;
        int volume, pad_fire;
    } cases[] = {
        {"", OPTIONS_READ, false, false, 8, 0},
        {"ghost 1\nmute 1\n", OPTIONS_READ, true, true, 8, 0},
        {"mute 1", OPTIONS_READ, false, true, 8, 0},  // no line end, one setting
        {"  ghost   1  \r\n", OPTIONS_READ, true, false, 8, 0},
        {"ghost 1\nghost 0\n", OPTIONS_READ, false, false, 8, 0},            // the last line counts
        {"volume 7\nghost 1\n\n# note\n", OPTIONS_READ, true, false, 8, 0},  // unknown names ignored
        {"effects_volume 0\npad_fire 15\n", OPTIONS_READ, false, false, 0, 15},
        {"effects_volume 10\n", OPTIONS_READ, false, false, 10, 0},
        {"ghost 2\nmute 1\n", OPTIONS_DAMAGED, false, false, 8, 0},
        {"ghost\n", OPTIONS_DAMAGED, false, false, 8, 0},
        {"mute yes\n", OPTIONS_DAMAGED, false, false, 8, 0},
        {"ghost 1 1\n", OPTIONS_DAMAGED, false, false, 8, 0},
        {"mute 01\n", OPTIONS_DAMAGED, false, false, 8, 0},
        {"ghost 1\neffects_volume 11\n", OPTIONS_DAMAGED, false, false, 8, 0},
        {"effects_volume -1\n", OPTIONS_DAMAGED, false, false, 8, 0},
        {"pad_fire 16\n", OPTIONS_DAMAGED, false, false, 8, 0},
        {"pad_fire 99999999999\n", OPTIONS_DAMAGED, false, false, 8, 0},
    };
    for (const Case& c : cases) {
        Options o;
        o.ghost = o.mute = true;  // defaults must replace whatever was there
        o.effects_volume = 3;
        o.pad.fire = 9;
        EXPECT_EQ(options_parse(c.text, o), c.result) << c.text;
        EXPECT_EQ(o.ghost, c.ghost) << c.text;
        EXPECT_EQ(o.mute, c.mute) << c.text;
        EXPECT_EQ(o.effects_volume, c.volume) << c.text;
        EXPECT_EQ(o.pad.fire, c.pad_fire) << c.text;
    }
    // An unknown name with a value is skipped, but 20000 characters without a break are damage.
    Options o;
    EXPECT_EQ(options_parse(std::string(20000, 'x'), o), OPTIONS_DAMAGED);
}

// The catch hint is on and the assist at full speed unless the file says
// otherwise; an assist level beyond the four speeds damages the file.
TEST(OptionsTest, HintsAndAssistSpeed) {
    struct Case {
        const char* text;
        OptionsRead result;
        bool hints;
        int assist;
    } cases[] = {
        {"", OPTIONS_READ, true, 0},
        {"hints 0\nassist 3\n", OPTIONS_READ, false, 3},
        {"assist 1\nassist 2\n", OPTIONS_READ, true, 2},
        {"assist 4\n", OPTIONS_DAMAGED, true, 0},
        {"assist 50\n", OPTIONS_DAMAGED, true, 0},
        {"hints 2\n", OPTIONS_DAMAGED, true, 0},
    };
    // Both settings start away from their defaults (hints off, assist 1), so the empty text passes
    // only if options_parse itself puts hints on and assist back to 0.
    for (const Case& c : cases) {
        Options o;
        o.hints = false;
        o.assist = 1;
        EXPECT_EQ(options_parse(c.text, o), c.result) << c.text;
        EXPECT_EQ(o.hints, c.hints) << c.text;
        EXPECT_EQ(o.assist, c.assist) << c.text;
    }
}

class OptionsFileTest : public ::testing::Test {
protected:
    // The members are built in this order and destroyed in reverse, so the folder exists before
    // its path is used and outlives the ScopedChdir.
    TempDir dir;
    ScopedChdir inside{dir.path()};
    // options is a global shared with the other tests; values left in it would change what they
    // start from.
    void TearDown() override { options = Options(); }
};

TEST_F(OptionsFileTest, SavedBesideTheConfigurationAndReadBack) {
    // Every row of options.cfg at a value other than its default.
    const Options defaults;
    // Each row goes to its maximum, or to its minimum where the default already is the maximum:
    // effects_volume goes from 8 to 10. The rows come from the settings table, so a new one saved
    // in options.cfg is covered without a change here, provided its minimum and maximum differ.
    for (int i = 0; i < setting_row_count(); i++) {
        const SettingRow& row = setting_rows()[i];
        if (row.home == SAVED_IN_OPTIONS_CFG)
            row.set(options, row.get(defaults) == row.max ? row.min : row.max);
    }
    ASSERT_TRUE(options_save());
    std::string text = read_text_file("options.cfg");
    EXPECT_NE(text.find("ghost 1\n"), std::string::npos) << text;
    EXPECT_NE(text.find("effects_volume 10\n"), std::string::npos) << text;
    EXPECT_NE(text.find("music_volume 10\n"), std::string::npos) << text;
    EXPECT_NE(text.find("pad_escape 15\n"), std::string::npos) << text;
    EXPECT_FALSE(file_exists("options.cfg.tmp"));
    // The written values are kept aside and the global reset, so whatever the loop below finds can
    // only have come through options_load.
    Options written = options;
    options = Options();
    options_load();
    for (int i = 0; i < setting_row_count(); i++) {
        const SettingRow& row = setting_rows()[i];
        if (row.home != SAVED_IN_OPTIONS_CFG) continue;
        EXPECT_EQ(row.get(options), row.get(written)) << row.name;
        // Equal to what was written is not enough: a load that fell back to the defaults must be
        // caught too.
        EXPECT_NE(row.get(options), row.get(defaults)) << row.name;
    }
    // vexorb.cfg keeps its own two lines: nothing of ours goes there.
    EXPECT_FALSE(file_exists("vexorb.cfg"));

    // The options file follows the folder of config_path. That pointer is global and TearDown does
    // not restore it, so the checks up to the last line are EXPECTs, which carry on after a
    // failure and still reach the restore.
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
    // Read before options_save writes the file again: this is what options_load left on disk, and
    // it must match byte for byte what saving the defaults gives.
    std::string damaged = read_text_file("options.cfg");
    ASSERT_TRUE(options_save());
    EXPECT_EQ(damaged, read_text_file("options.cfg"));  // the defaults' own file
    EXPECT_NE(damaged.find("ghost 0\n"), std::string::npos) << damaged;
    EXPECT_NE(err.find("options.cfg"), std::string::npos) << err;
    // One line end means one message of one line.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST_F(OptionsFileTest, MissingFileGivesTheDefaultsSilently) {
    // Set beforehand to show that a missing file resets the options instead of leaving them alone.
    options.ghost = true;
    testing::internal::CaptureStderr();
    options_load();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(options.ghost);
    EXPECT_FALSE(file_exists("options.cfg"));
}

TEST_F(OptionsFileTest, UnwritableFolderIsReportedOnce) {
    if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
    // Without write permission on the folder no new file can be made in it. Root is not held back
    // by these bits, hence the skip above.
    chmod(".", 0555);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(options_save());
    std::string err = testing::internal::GetCapturedStderr();
    // Write permission comes back before the checks, since files in the folder cannot be removed
    // without it.
    chmod(".", 0755);
    EXPECT_NE(err.find("options.cfg"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

}  // namespace

namespace {

// The effects volume falls about 3 dB a step from full at 10 to silence at 0.
TEST(VolumeTest, EachStepIsAboutThreeDecibels) {
    EXPECT_EQ(effects_mix_volume(10), MIX_MAX_VOLUME);
    EXPECT_EQ(effects_mix_volume(0), 0);
    // Three decibels is a ratio of about 1.41. Mixer volumes are whole numbers, so low steps stray
    // from it: 6 against 4 would be 3.5 dB, still within the 0.6 allowed. The loop starts at 2
    // because step 1 would divide by the zero of step 0.
    for (int v = 2; v <= 10; v++) {
        double step_db = 20 * std::log10((double)effects_mix_volume(v) / effects_mix_volume(v - 1));
        EXPECT_NEAR(step_db, 3.0, 0.6) << v;
    }
    EXPECT_GT(effects_mix_volume(1), 0);
}

// Mute silences every mixer channel, the volume sets them all, and both
// survive the audio device reopening after a display restart.
TEST(VolumeTest, MuteAndVolumeHoldAcrossADisplayRestart) {
    options = Options();
    SdlStartLeaksIgnored sdl_start;
    ASSERT_NE(video_init(false), nullptr);
    if (!audio_available) {
        video_close();
        GTEST_SKIP() << "no audio device";
    }
    // A volume of -1 only asks. For channel -1 SDL_mixer answers with the average over all
    // channels.
    EXPECT_EQ(Mix_Volume(-1, -1), effects_mix_volume(8));
    EXPECT_EQ(Mix_VolumeMusic(-1), music_mix_volume(6));
    options.mute = true;
    options_apply_volume();
    // Each channel is asked by itself; Mix_AllocateChannels(-1) returns their number without
    // changing it.
    for (int channel = 0; channel < Mix_AllocateChannels(-1); channel++) EXPECT_EQ(Mix_Volume(channel, -1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);  // Alt+M mutes the music too
    video_shutdown();
    // options_apply_volume is not called after this restart, so video_init has to bring the mute
    // back itself.
    ASSERT_NE(video_init(false), nullptr);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    options.mute = false;
    options.effects_volume = 3;
    options_apply_volume();
    EXPECT_EQ(Mix_Volume(0, -1), effects_mix_volume(3));
    options.music_volume = 9;
    options_apply_volume();
    EXPECT_EQ(Mix_VolumeMusic(-1), music_mix_volume(9));
    EXPECT_EQ(Mix_Volume(0, -1), effects_mix_volume(3));  // each volume its own
    video_shutdown();
    ASSERT_NE(video_init(false), nullptr);
    EXPECT_EQ(Mix_Volume(-1, -1), effects_mix_volume(3));
    video_close();
    // No fixture resets the global here, so the test does it for those that follow.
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
    // The chunk points into samples without copying them, so the vector must outlive it.
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples.data(), (Uint32)samples.size());
    ASSERT_NE(chunk, nullptr);
    audio_rest_when_silent();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    // First free channel, looping for ever, no time limit: the sound cannot run out between the
    // checks.
    int channel = Mix_PlayChannelTimed(-1, chunk, -1, -1);
    ASSERT_NE(channel, -1);
    audio_rest_when_silent();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    // A second call while the sound still plays must leave the device running, not toggle it.
    audio_rest_when_silent();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
    Mix_HaltChannel(channel);
    audio_rest_when_silent();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    Mix_FreeChunk(chunk);
    video_close();
}

}  // namespace
