// SPDX-License-Identifier: GPL-3.0-or-later
#include <fcntl.h>
#include <sys/stat.h>

#include "replay/best_time.h"
#include "replay/replay_browser.h"
#include "replay/replay_info_cache.h"
#include "screens/records_fixture.h"
#include "screens/text_entry.h"
#include "support/replay_fixture.h"

namespace {

using replay_fixture::write_replay;

// Runs the replay browser on real files in the test's own folder: moving and scrolling, switching
// folders, renaming, rebuilding the best times and caching what was read. Files are written before
// open_at_rest, because the list is made as the screen opens. After that, keys go in step by step
// and the tests read the shared list, selection, top row and screen timer.
class BrowserTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen_state = STATE_REPLAYBROWSER;
    }
    // Three digits keep the sorted order equal to the numeric one. Each replay is one frame longer
    // than the one before, so entry 2 has 12 frames.
    void add_replays(const char* folder, int count) {
        for (int i = 0; i < count; i++) {
            char name[64];
            std::snprintf(name, sizeof name, "%s/replay%.3i.rpl", folder, i);
            write_replay(name, "cave1.map", 100, 1, 10 + i, 1);
        }
    }
    // A failed ASSERT here leaves only this helper, not the test that called it.
    void open_at_rest() {
        run_until_timer(32);
        ASSERT_EQ(screen_state, STATE_REPLAYBROWSER);
    }
};

TEST_F(BrowserTest, PageDownStepsByEighteenAndStopsAtTheLast) {
    add_replays("replays", 40);
    open_at_rest();
    ASSERT_EQ(replay_list.length(), 40);
    press(SDLK_PAGEDOWN);
    // A page is 18 rows, and the view scrolls just far enough to keep the selection on its last
    // row: 18 - 17 = 1.
    EXPECT_EQ(replay_list_selected, 18);
    EXPECT_EQ(replay_list_top, 1);  // rows show entries 1 to 18
    press(SDLK_PAGEDOWN);
    EXPECT_EQ(replay_list_selected, 36);
    EXPECT_EQ(replay_list_top, 19);
    press(SDLK_PAGEDOWN);
    // 36 + 18 would be 54, so the selection stops at the last entry, 39, and the top at 39 - 17 =
    // 22.
    EXPECT_EQ(replay_list_selected, 39);
    EXPECT_EQ(replay_list_top, 22);
    press(SDLK_DOWN);
    EXPECT_EQ(replay_list_selected, 39);
    // Up scrolls only once the selection leaves the top row.
    for (int i = 0; i < 17; i++) press(SDLK_UP);
    EXPECT_EQ(replay_list_selected, 22);
    EXPECT_EQ(replay_list_top, 22);
    // Left moves up one entry like Up. The selection was on the top row, so 22 becomes 21 and the
    // view follows.
    press(SDLK_LEFT);
    EXPECT_EQ(replay_list_top, 21);
    press(SDLK_PAGEUP);
    // 21 - 18 = 3; the next page up would go below zero and stops at 0.
    EXPECT_EQ(replay_list_selected, 3);
    EXPECT_EQ(replay_list_top, 3);
    press(SDLK_PAGEUP);
    EXPECT_EQ(replay_list_selected, 0);
    EXPECT_EQ(replay_list_top, 0);
}

TEST_F(BrowserTest, TabSwitchesFoldersAndStartsAtTheFirstEntry) {
    add_replays("replays", 5);
    write_replay("high/vexorb-000-VP.rpl", "cave1.map", 100, 1, 50, 2);
    open_at_rest();
    press(SDLK_DOWN);
    press(SDLK_DOWN);
    press(SDLK_TAB);
    EXPECT_EQ(replay_source, REPLAY_SOURCE_BEST);
    EXPECT_EQ(replay_list.length(), 1);
    EXPECT_STREQ(replay_list.at(0), "vexorb-000-VP.rpl");
    // The cursor stood on entry 2, which a list of one does not have, so it has to go back to the
    // start.
    EXPECT_EQ(replay_list_selected, 0);
    press(SDLK_TAB);
    EXPECT_EQ(replay_list.length(), 5);
    EXPECT_EQ(replay_list_selected, 0);
    // The source is kept for the next visit.
    press(SDLK_TAB);
    // 27 is Escape; the menu comes only once the fade-out has brought the timer round to 0.
    step({27});
    run_until_timer(0);
    EXPECT_EQ(screen_state, STATE_MAINMENU);
    EXPECT_EQ(replay_source, REPLAY_SOURCE_BEST);
}

TEST_F(BrowserTest, EmptyListSpaceLeadsToTheMenuAndOtherKeysAreSafe) {
    open_at_rest();
    EXPECT_TRUE(replay_list.is_empty());
    press(SDLK_PAGEDOWN);
    press(SDLK_DOWN);
    press(SDLK_PAGEUP);
    press('r');  // nothing to rename
    EXPECT_EQ(screen_state, STATE_REPLAYBROWSER);
    EXPECT_EQ(screen_timer, 32);
    EXPECT_EQ(replay_list_selected, 0);
    // This 32 is the key code of space, not the timer's resting value.
    step({32});
    run_until_timer(0);
    EXPECT_EQ(screen_state, STATE_MAINMENU);
}

TEST_F(BrowserTest, RInRecordedReplaysGoesToTheNameEntryAtOnce) {
    // 124 characters with the extension, longer than the name entry takes.
    std::string long_name = std::string(120, 'n') + ".rpl";
    write_replay("replays/" + long_name, "cave1.map", 100, 1, 10, 2);
    write_replay("replays/aaa.rpl", "cave1.map", 100, 1, 10, 2);
    open_at_rest();
    // "aaa.rpl" sorts first, so one step down selects the long name.
    press(SDLK_DOWN);
    step({'r'});
    EXPECT_EQ(screen_state, STATE_ENTERTEXT);
    // The timer is already 0 after a single step: the name entry opens without a fade-out.
    EXPECT_EQ(screen_timer, 0);
    EXPECT_EQ(screen_choice, TEXT_MODE_REPLAY_NAME);
    // The name is cut to 79 characters, which here also loses the extension.
    EXPECT_EQ(text_length, 79);
    EXPECT_EQ(std::string(text_buffer), long_name.substr(0, 79));
}

// A genuine win of the shipped first level stands in for level 2's cave; a
// forged one is played, refused and said. The rebuild goes on over several
// steps with its progress on the screen, and the list shows the result.
TEST_F(BrowserTest, RInBestTimesRebuildsThemFromTheRecordedReplaysOverSeveralSteps) {
    ASSERT_EQ(symlink(VEXORB_GAME_DIR "/maps", "maps"), 0);
    // Index 1 is what puts 001 in the name of the rebuilt file.
    level_map_file[1] = "first-light.map";
    const std::string real = read_text_file(VEXORB_GAME_DIR "/proofs/first-light.s0.rpl");
    write_text_file("replays/replay000.rpl", real);
    // Claims a win on the same map with ship 0, so if it were believed it would compete for the
    // same file, vexorb-001-SR.rpl.
    write_replay("replays/replay001.rpl", "first-light.map", 50, 0, 70, 2);
    // Ended with result 3, not the 2 of a win, so it is no candidate.
    write_replay("replays/replay002.rpl", "cave1.map", 100, 0, 70, 3);
    replay_source = REPLAY_SOURCE_BEST;
    open_at_rest();
    EXPECT_TRUE(replay_list.is_empty());
    ::testing::internal::CaptureStderr();
    step({'r'});
    int steps = 1;
    Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    bool shown = false;
    // The limit makes a rebuild that never finishes fail the test instead of hanging it.
    while (best_time_rebuild_progress().running && steps < 1000) {
        step();
        steps++;
        // The frame of the progress line.
        shown = shown || ((Uint32*)((Uint8*)surface->pixels + 112 * surface->pitch))[100] == white;
    }
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_GT(steps, 2);
    EXPECT_TRUE(shown);
    // rfind with position 0 tests only the beginning, so the frame number and the reason after it
    // may vary.
    EXPECT_EQ(said.rfind("vexorb: replays/replay001.rpl is no best time: frame ", 0), 0u) << said;
    step();
    EXPECT_EQ(replay_list.length(), 1);
    EXPECT_STREQ(replay_list.at(0), "vexorb-001-SR.rpl");
    // The accepted replay is stored byte for byte, not recorded anew.
    EXPECT_EQ(read_text_file("high/vexorb-001-SR.rpl"), real);
    EXPECT_EQ(screen_timer, 32);
    EXPECT_EQ(screen_state, STATE_REPLAYBROWSER);
}

TEST_F(BrowserTest, TimeColumnForBrokenFilesAndUnknownShips) {
    ReplayInfo none;
    EXPECT_EQ(browser_time_text(none), "--:--'--");
    // A frame lasts 18 ms: 56 frames are 1.008 s, shown as 00:01'00, and 3334 frames are 60.012 s,
    // shown as 01:00'01.
    write_replay("replays/a.rpl", "cave1.map", 100, 0, 56, 2);
    write_replay("replays/b.rpl", "cave1.map", 100, 2, 3334, 3);
    // Ship 9 does not exist; the time is still shown, with a question mark for the ship.
    write_replay("replays/c.rpl", "cave1.map", 100, 9, 56, 2);
    // Without a single frame recorded the column still shows '01, the 18 ms of one frame.
    write_replay("replays/d.rpl", "cave1.map", 100, 1, 0, -1);  // header only
    write_text_file("replays/e.rpl", std::string(259, 'x'));
    const struct {
        const char* path;
        const char* text;
    } cases[] = {
        {"replays/a.rpl", "00:01'00 SH.RNR."}, {"replays/b.rpl", "01:00'01 X-TRM."},
        {"replays/c.rpl", "00:01'00 ?"},       {"replays/d.rpl", "00:00'01 PNTR.2"},
        {"replays/e.rpl", "--:--'--"},         {"replays/missing.rpl", "--:--'--"},
    };
    for (const auto& c : cases) EXPECT_EQ(browser_time_text(replay_info_cache.lookup(c.path)), c.text) << c.path;
}

TEST_F(BrowserTest, RowsAreReadOnceAndAgainWhenAFileChanges) {
    add_replays("replays", 3);
    open_at_rest();
    int reads = replay_info_cache.reads;
    EXPECT_EQ(reads, 3);
    for (int i = 0; i < 10; i++) step();
    // Resting steps draw the same rows again but must take them from the cache.
    EXPECT_EQ(replay_info_cache.reads, reads);
    // Rewritten with another length: read again, and shown with its new time.
    write_replay("replays/replay001.rpl", "cave1.map", 100, 1, 56, 2);
    step();
    EXPECT_EQ(replay_info_cache.reads, reads + 1);
    EXPECT_EQ(browser_time_text(replay_info_cache.lookup("replays/replay001.rpl")), "00:01'00 PNTR.2");
    // Same length, new contents: the modification time tells.
    struct stat before;
    ASSERT_EQ(stat("replays/replay002.rpl", &before), 0);
    // Replay 2 already had 12 frames, so the length stays the same and only the ship and the time
    // stamp differ.
    write_replay("replays/replay002.rpl", "cave1.map", 100, 0, 12, 1);
    struct timespec times[2] = {before.st_atim, before.st_mtim};
    // Puts the old time back plus one nanosecond, so the cache has to compare the full time stamp
    // and not just seconds. The remainder keeps the field below a second: 999999999 wraps to 0,
    // which still differs.
    times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
    ASSERT_EQ(utimensat(AT_FDCWD, "replays/replay002.rpl", times, 0), 0);
    EXPECT_EQ(browser_time_text(replay_info_cache.lookup("replays/replay002.rpl")), "00:00'21 SH.RNR.");
}

TEST_F(BrowserTest, FoldersAndOtherEntriesAreNotListed) {
    add_replays("replays", 2);
    // Its name would pass, so the browser must look at the kind of entry as well as the extension.
    mkdir("replays/folder.rpl", 0755);
    write_text_file("replays/notes.txt", "x");
    write_replay("replays/UPPER.RPL", "cave1.map", 100, 1, 10, 2);
    open_at_rest();
    ASSERT_EQ(replay_list.length(), 3);
    // The extension matches in either case, but sorting goes by byte value, which puts capitals
    // before small letters.
    EXPECT_STREQ(replay_list.at(0), "UPPER.RPL");
    EXPECT_STREQ(replay_list.at(2), "replay001.rpl");
}

}  // namespace
