// SPDX-License-Identifier: GPL-3.0-or-later
#include <sys/stat.h>

#include "packs/goals_table.h"
#include "replay/best_time.h"
#include "screens/records_fixture.h"
#include "screens/results.h"
#include "support/replay_fixture.h"

namespace {

using replay_fixture::write_replay;

// Starts each test at the beginning of the level-completed screen, with ship 2 and the second of
// the fixture's three levels: current_level counts from 0, so 1 is shown as LEVEL 2 and goes with
// cave2.map.
class LevelCompletedTest : public ScreenTest {
protected:
    void SetUp() override {
        // Must come first: it resets all game state and would wipe out the values set below.
        ScreenTest::SetUp();
        screen_state = STATE_LEVELCOMPLETED;
        screen_timer = 0;
        chosen_ship = 2;
        current_level = 1;
    }
    // Builds the lines afresh on each call, so a test can change a global and see the new text
    // without stepping the screen.
    std::string line(int index) { return levelcompleted_lines()[index].text; }
};

TEST_F(LevelCompletedTest, ShowsTimeFuelAndAccuracy) {
    // Both times fit 18 ms a step: 3334 * 18 = 60012 ms gives 01:00'01, and 56 * 18 = 1008 ms
    // gives 00:01'00.
    level_frames = 3334;
    previous_best_frames = 56;
    // In order: fuel used, fuel remaining, shots, hits, enemies destroyed.
    int stats[5] = {700, 4100, 3, 1, 2};
    for (int i = 0; i < 5; i++) level_stats[i] = stats[i];
    EXPECT_EQ(line(0), "LEVEL 2 COMPLETED");
    EXPECT_EQ(line(1), "TIME: 01:00'01");
    EXPECT_EQ(line(2), "PREVIOUS HIGH: 00:01'00");
    EXPECT_EQ(line(3), "FUEL, INITIAL: 9600, USED: 700, REMAINING: 4100");  // 100 units of 96
    EXPECT_EQ(line(4), "SHOTS: 3, HITS: 1, ACCURACY: 33.33%");
    EXPECT_EQ(line(5), "ENEMIES DESTROYED: 2");
    // With no shots the accuracy must read 0.00% rather than divide by zero; a previous best of -1
    // means there is none and shows as "--".
    level_stats[2] = level_stats[3] = 0;
    previous_best_frames = -1;
    EXPECT_EQ(line(4), "SHOTS: 0, HITS: 0, ACCURACY: 0.00%");
    EXPECT_EQ(line(2), "PREVIOUS HIGH: --");
}

// The par goes on a line of its own below the screen's eight, which stay put.
TEST_F(LevelCompletedTest, ParIsOneLineBelowTheOthersWhenTheLevelHasOne) {
    // Counts the pixels that are not black in rows top up to, but not including, bottom.
    auto lit_rows = [&](int top, int bottom) {
        int n = 0;
        for (int y = top; y < bottom; y++)
            for (int x = 0; x < 320; x++)
                n += (((Uint32*)((Uint8*)surface->pixels + y * surface->pitch))[x] & 0xFFFFFF) != 0;
        return n;
    };
    run_until_timer(32);
    step();
    EXPECT_EQ(levelcompleted_par_line().text, "");  // no table in this folder
    EXPECT_EQ(lit_rows(176, 240), 0);

    mkdir("maps", 0755);
    // The row is matched by the fixture's pack name and the current level's map. With ship 2 the
    // last of the three numbers is shown: 75 seconds, 01:15'00.
    write_text_file("maps/goals.txt", "par vexorb.lp cave2.map 10 20 75\n");
    goals = GoalsState{};  // read again
    screen_timer = 0;
    std::vector<ResultLine> before = levelcompleted_lines();
    ResultLine par = levelcompleted_par_line();
    EXPECT_EQ(par.text, "PAR 01:15'00");
    EXPECT_EQ(par.y, 184);
    ASSERT_EQ(before.size(), 8u);
    EXPECT_EQ(before.back().y, 168);
    run_until_timer(32);
    step();
    EXPECT_GT(lit_rows(184, 192), 0);
    // The eighth line starts at 168 and the par at 184, so the eight rows between them stay black.
    EXPECT_EQ(lit_rows(176, 184), 0);
}

TEST_F(LevelCompletedTest, LeavesInTheStepOfTheKeyWithoutFading) {
    run_until_timer(32);
    step({32});
    EXPECT_EQ(screen_state, STATE_LEVELINTRO);
    EXPECT_EQ(screen_timer, 0);
    EXPECT_EQ(current_level, 2);
    // The frame of the key is shown at full brightness: its texts are white.
    EXPECT_GT(lit_pixels(), 0);
}

TEST_F(LevelCompletedTest, SpaceAfterTheLastLevelEndsThePackAndRRepeatsIt) {
    // R repeats the level, so the index stays 2; Space moves it to 3, which equals level_count,
    // and the pack ends.
    current_level = 2;  // the last of three
    run_until_timer(32);
    step({'r'});
    EXPECT_EQ(screen_state, STATE_LEVELINTRO);
    EXPECT_EQ(current_level, 2);

    screen_state = STATE_LEVELCOMPLETED;
    run_until_timer(32);
    step({32});
    EXPECT_EQ(screen_state, STATE_ENDOFPACK);
    EXPECT_EQ(current_level, 3);

    // Both in one step: R is tested second and wins.
    screen_state = STATE_LEVELCOMPLETED;
    current_level = 0;
    run_until_timer(32);
    step({32, 'r'});
    EXPECT_EQ(screen_state, STATE_LEVELINTRO);
    EXPECT_EQ(current_level, 0);
}

TEST_F(LevelCompletedTest, KeysDuringTheFadeInAndTheFireBindingDoNothing) {
    key_fire = 306;
    // Space goes down on every odd i, so each is a new press, yet all 31 steps fall within the
    // fade-in and none may leave the screen.
    for (int i = 0; i < 31; i++) step(i % 2 ? std::initializer_list<int>{32} : std::initializer_list<int>{});
    EXPECT_EQ(screen_state, STATE_LEVELCOMPLETED);
    step();
    // This screen wants Space itself: the key now bound to fire does not leave it.
    press(306);
    EXPECT_EQ(screen_state, STATE_LEVELCOMPLETED);
}

TEST_F(LevelCompletedTest, FirstCompletionIsStoredAsTheBestTime) {
    level_frames = 500;
    // The flight just finished is the one numbered below replay_number: 4 here, so replay003.rpl
    // is copied whole into high/.
    replay_number = 4;
    write_replay("replays/replay003.rpl", "cave2.map", 100, 2, 500, 2);
    step();
    EXPECT_EQ(previous_best_frames, -1);
    EXPECT_EQ(line(2), "PREVIOUS HIGH: --");
    EXPECT_EQ(read_text_file("high/vexorb-001-XT.rpl"), read_text_file("replays/replay003.rpl"));
    // Only the first step does the update: the stored best is not shown as
    // the previous one while the screen stays.
    for (int i = 0; i < 10; i++) step();
    EXPECT_EQ(previous_best_frames, -1);
}

class GameOverTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen_state = STATE_GAMEOVER;
        screen_timer = 0;
    }
};

// The step with R and 29 more stay on this screen, and the 31st changes it. Unlike the
// level-completed screen, this one follows the fire binding, so Space stops working once fire is
// F.
TEST_F(GameOverTest, RLeadsToTheReplaysAndFireToTheMenuAfterTheFade) {
    run_until_timer(32);
    press(27);
    EXPECT_EQ(screen_timer, 32);  // Escape does nothing here
    step({'r'});
    for (int i = 0; i < 29; i++) step();
    EXPECT_EQ(screen_state, STATE_GAMEOVER);
    step();
    EXPECT_EQ(screen_state, STATE_REPLAYBROWSER);

    screen_state = STATE_GAMEOVER;
    key_fire = 'f';
    run_until_timer(32);
    press(32);
    EXPECT_EQ(screen_timer, 32);  // the old fire key does nothing
    step({'f'});
    // The timer is back at 0 once the fade-out has ended and the next screen is set.
    run_until_timer(0);
    EXPECT_EQ(screen_state, STATE_MAINMENU);
}

TEST_F(GameOverTest, EndOfPackReturnsToTheMenuOnFire) {
    // Only the state differs from the fixture's start; the timer is still 0, so the fade-in runs
    // in full.
    screen_state = STATE_ENDOFPACK;
    run_until_timer(32);
    EXPECT_GT(lit_pixels(), 0);
    step({32});
    run_until_timer(0);
    EXPECT_EQ(screen_state, STATE_MAINMENU);
}

}  // namespace

namespace {

// Needs no fixture, since the lines depend on the name passed in. The match is exact: another case
// or a missing extension gives the four general lines instead of the six of the story.
TEST(EndOfPackTexts, TheStoryEndsOnlyForTheOriginalPackName) {
    const auto story = endofpack_lines("levels.lp");
    ASSERT_EQ(story.size(), 6u);
    EXPECT_EQ(story[1].text, "YOU HAVE RECOVERED ALL THE STOLEN SPHERES!!");
    EXPECT_EQ(story[5].y, 80);
    for (const char* pack : {"vexorb.lp", "LEVELS.LP", "levels"}) {
        const auto other = endofpack_lines(pack);
        ASSERT_EQ(other.size(), 4u) << pack;
        EXPECT_EQ(other[1].text, "YOU HAVE FINISHED THIS LEVEL-PACK!!") << pack;
        EXPECT_EQ(other[3].text, "HAVE YOU ALREADY FINISHED ALL THE OTHER PACKS?") << pack;
    }
}

}  // namespace
