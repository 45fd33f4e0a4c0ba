// SPDX-License-Identifier: GPL-3.0-or-later
// Which piece plays where, through the screens under the dummy audio
// driver: the title theme outside play, a level's piece from its intro on
// (by the table, or by its rock), paused with the game, faded only when the
// next screen wants another piece; a missing piece is told once and the
// game goes on.
#include <gtest/gtest.h>
#include <SDL/SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

#include "app/music_choice.h"
#include "shell/music.h"
#include "shell/music_table.h"
#include "shell/options.h"
#include "shell/video.h"
#include "support/run_folder.h"
#include "support/sdl_leaks.h"

using replay_fixture::write_replay;
using run_folder::Folder;

namespace {

class MusicChoiceTest : public ::testing::Test {
protected:
    SdlStartLeaksIgnored sdl_start;
    Folder f;
    bool audio = false;

    void SetUp() override {
        options = Options();
        mkdir("music", 0755);
        for (const char* piece : {"title", "mines", "heart"})
            Folder::copy_file(std::string(VEXORB_GAME_DIR) + "/music/" + piece + ".ogg", music_path(piece));
        // cave.map is listed; cave2.map is not and is made of cell 0, heart rock.
        write_text_file(MUSIC_TABLE_PATH, "map cave.map mines\ncell 0 heart\ncell 1 mines\n");
        write_text_file("maps/cave2.map", run_folder::cave_text());
        Folder::write_pack("vexorb.lp", run_folder::pack_text({"cave.map", "cave2.map"}));
        ASSERT_NE(video_init(false), nullptr);
        audio = audio_available;
    }
    void TearDown() override {
        reset_all_state();
        video_close();
        options = Options();
    }

    // Steps (letting the dummy device play in real time) until the piece
    // asked for is the one playing; false when that takes over 3 s.
    bool settle() {
        for (int i = 0; i < 300; i++) {
            f.step();
            if (music_state.playing == music_state.asked && !music_state.fading) return true;
            SDL_Delay(10);
        }
        return false;
    }
    void go(ScreenState state) {
        screen_state = state;
        screen_timer = 0;
    }
};

TEST_F(MusicChoiceTest, EachScreenAsksForItsPieceAndOnlyAChangeFades) {
    if (!audio) GTEST_SKIP() << "no audio device, not even the dummy one";
    go(STATE_PRESENTS);
    f.step();
    EXPECT_EQ(music_state.asked, "title");
    EXPECT_EQ(music_state.playing, "title");
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), music_mix_volume(6));

    // Menus keep the theme going without a fade.
    for (ScreenState s : {STATE_MAINMENU, STATE_CHOOSEPACK, STATE_INSTRUCTIONS, STATE_CHOOSESHIP}) {
        go(s);
        f.step();
        EXPECT_EQ(music_state.asked, "title") << s;
        EXPECT_FALSE(music_state.fading) << s;
        EXPECT_EQ(Mix_FadingMusic(), MIX_NO_FADING) << s;
    }

    // The first level is in the table: its intro fades the theme out.
    current_level = 0;
    go(STATE_LEVELINTRO);
    f.step();
    EXPECT_EQ(music_state.asked, "mines");
    EXPECT_TRUE(music_state.fading);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_OUT);
    ASSERT_TRUE(settle());
    EXPECT_EQ(music_state.playing, "mines");

    // Into play and out over the level's end: the same piece, no fade.
    f.rest();
    f.step({key_fire});
    f.steps_until_leaving(40);
    ASSERT_EQ(screen_state, STATE_GAME);
    f.step();
    EXPECT_EQ(music_state.asked, "mines");
    EXPECT_FALSE(music_state.fading);
    f.step({key_pause});
    EXPECT_TRUE(game_paused);
    EXPECT_TRUE(Mix_PausedMusic());
    f.step();
    EXPECT_TRUE(Mix_PausedMusic());  // it stays paused while the game is
    f.step({key_pause});
    EXPECT_FALSE(game_paused);
    EXPECT_FALSE(Mix_PausedMusic());
    session_end();
    go(STATE_LEVELCOMPLETED);
    f.step();
    EXPECT_EQ(music_state.asked, "mines");
    EXPECT_FALSE(music_state.fading);

    // The second level is not listed: its rock is the heart's.
    current_level = 1;
    go(STATE_LEVELINTRO);
    ASSERT_TRUE(settle());
    EXPECT_EQ(music_state.playing, "heart");

    go(STATE_GAMEOVER);
    f.step();
    EXPECT_EQ(music_state.asked, "title");
    ASSERT_TRUE(settle());
}

TEST_F(MusicChoiceTest, TheReplayViewerPlaysTheReplayedLevelsPieceAndPausesWithIt) {
    if (!audio) GTEST_SKIP() << "no audio device, not even the dummy one";
    write_replay("replays/one.rpl", "cave.map", 100, 1, 400, 1);
    go(STATE_MAINMENU);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(playback_open("replays/one.rpl"));
    go(STATE_REPLAY);
    ASSERT_TRUE(settle());
    EXPECT_EQ(music_state.playing, "mines");
    f.step({key_pause});
    EXPECT_TRUE(Mix_PausedMusic());
    // Paused music lets the device rest.
    audio_rest_when_silent();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    f.step();
    f.step({key_pause});
    EXPECT_FALSE(Mix_PausedMusic());
    audio_rest_when_silent();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);
}

TEST_F(MusicChoiceTest, VolumeAndMuteApplyAtOnceAndSilenceStopsThePiece) {
    if (!audio) GTEST_SKIP() << "no audio device, not even the dummy one";
    go(STATE_MAINMENU);
    f.step();
    ASSERT_EQ(music_state.playing, "title");
    options.music_volume = 9;
    music_apply_volume();
    EXPECT_EQ(Mix_VolumeMusic(-1), music_mix_volume(9));
    options.mute = true;
    options_apply_volume();
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    f.step();
    EXPECT_FALSE(Mix_PlayingMusic());  // nothing decodes while it is muted
    options.mute = false;
    options_apply_volume();
    f.step();
    EXPECT_TRUE(Mix_PlayingMusic());
    EXPECT_EQ(Mix_VolumeMusic(-1), music_mix_volume(9));
    options.music_volume = 0;
    music_apply_volume();
    f.step();
    EXPECT_FALSE(Mix_PlayingMusic());
    EXPECT_EQ(music_state.asked, "title");
}

TEST_F(MusicChoiceTest, AMissingOrDamagedPieceIsToldOnceAndTheGameGoesOn) {
    if (!audio) GTEST_SKIP() << "no audio device, not even the dummy one";
    write_text_file(music_path("title"), "OggS but not really a piece of music");
    ASSERT_EQ(mkfifo(music_path("works").c_str(), 0644), 0);  // must not hold the game up
    write_text_file(MUSIC_TABLE_PATH, "map cave.map works\nmap cave2.map outer\n");  // no outer.ogg
    testing::internal::CaptureStderr();
    go(STATE_MAINMENU);
    for (int i = 0; i < 5; i++) ASSERT_TRUE(f.step());
    for (int level : {0, 1}) {
        current_level = level;
        go(STATE_LEVELINTRO);
        for (int i = 0; i < 5; i++) ASSERT_TRUE(f.step());
        EXPECT_FALSE(Mix_PlayingMusic());
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 3) << err;
    for (const char* piece : {"title", "works", "outer"})
        EXPECT_NE(err.find(music_path(piece)), std::string::npos) << err;
    EXPECT_NE(err.find("not a regular file"), std::string::npos) << err;
    EXPECT_EQ(music_state.asked, "outer");
}

TEST_F(MusicChoiceTest, ATableThatCannotBeReadIsToldOnceAndLevelsPlayTheTitleTheme) {
    if (!audio) GTEST_SKIP() << "no audio device, not even the dummy one";
    std::remove(MUSIC_TABLE_PATH);
    ASSERT_EQ(mkfifo(MUSIC_TABLE_PATH, 0644), 0);  // must not hold the game up
    ASSERT_EQ(mkfifo("maps/cave2.map.fifo", 0644), 0);
    testing::internal::CaptureStderr();
    for (int level : {0, 1}) {
        current_level = level;
        go(STATE_LEVELINTRO);
        for (int i = 0; i < 3; i++) ASSERT_TRUE(f.step());
        EXPECT_EQ(music_state.asked, "title");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_NE(err.find(MUSIC_TABLE_PATH), std::string::npos) << err;
    // An unlisted map that is no regular file has no rock to count.
    EXPECT_EQ(music_piece_of_map("cave2.map.fifo", false), "title");
}

// The rock rule on its own: the set most cells belong to wins, ties go the
// same way every time, a map of no known rock plays the title theme.
TEST(MusicTable, AnUnlistedMapPlaysThePieceOfTheRockItMostlyUses) {
    music_table_reset();
    std::string error;
    ASSERT_TRUE(music_table_parse(
        "# rock\nmap known.map outer\ncell 38 outer\ncell 39 outer\ncell 200 works\n", music_table, error))
        << error;
    music_table.loaded = true;
    const int mostly_steel[] = {-1, 38, 200, 200, 39, 200, 7};
    EXPECT_EQ(music_piece_of_cells(mostly_steel, 7), "works");
    const int tie[] = {38, 200};
    EXPECT_EQ(music_piece_of_cells(tie, 2), "outer");
    const int none[] = {-1, 7, 499, 12345};
    EXPECT_EQ(music_piece_of_cells(none, 4), "title");
    EXPECT_EQ(music_piece_of_map("known.map", false), "outer");  // the table wins
    EXPECT_EQ(music_piece_of_map("not-there.map", false), "title");
    EXPECT_EQ(music_piece_of_map("../known.map", false), "title");
    for (const char* bad : {"map only-two\n", "cell 500 outer\n", "cell x outer\n", "tile 3 outer\n"}) {
        MusicTable t;
        EXPECT_FALSE(music_table_parse(bad, t, error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << bad;
    }
    music_table_reset();
}

}  // namespace
