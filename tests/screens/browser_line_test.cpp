// SPDX-License-Identifier: GPL-3.0-or-later
// The replay browser's bottom line: the selected replay's level title and
// how it ended, following the cursor; medals on the best times.
#include <sys/stat.h>

#include "packs/goals_table.h"
#include "packs/pack_codec.h"
#include "replay/replay_browser.h"
#include "screens/browser_line.h"
#include "screens/goals_draw.h"
#include "screens/records_fixture.h"
#include "support/replay_fixture.h"

namespace {

using replay_fixture::write_replay;

// Opens each test in the replay browser with two titled levels, so that a replay's map can be
// turned into a title. A test writes its replay files first, runs the screen to rest and then
// checks two things: the text built for the selected entry and the pixels drawn on the surface.
class BrowserLineTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen_state = STATE_REPLAYBROWSER;
        // The titles end in a newline, yet the lines expected below have none, so the browser has
        // to drop it.
        level_name[0] = "THE FIRST CAVE\n";
        level_name[1] = "THE SECOND CAVE\n";
    }
    // The bottom line's pixels, to see that it changes.
    std::string bottom_line() const {
        // Copied row by row, 320 pixels of 4 bytes each, so padding at the end of a surface row
        // never enters the comparison.
        std::string rows;
        for (int y = 226; y < 240; y++)
            rows.append((const char*)surface->pixels + y * surface->pitch, 320 * 4);
        return rows;
    }
    std::string selected_text() {
        std::string name = browser_selected_name();
        // Folder and name are joined without a separator, so replay_folder() has to bring its own
        // slash. The last argument is true only for the best times, whose line also names a medal.
        return browser_line_text(name, replay_info_cache.lookup(std::string(replay_folder()) + name),
                                 replay_source == REPLAY_SOURCE_BEST);
    }
};

TEST_F(BrowserLineTest, TheSelectedReplaysLevelAndEndingFollowTheCursor) {
    // Another pack's level is found by its map in that pack.
    mkdir("maps", 0755);
    write_text_file("maps/other.lp",
                    pack_encode_bytes("1\nmap deep.map\ntitle THE DEEP ONE\ncode deep1\nfuel 9\n"));
    write_replay("replays/replay000.rpl", "cave1.map", 100, 1, 30, 1);
    write_replay("replays/replay001.rpl", "cave2.map", 100, 1, 40, 2);
    write_replay("replays/replay002.rpl", "deep.map", 100, 0, 50, 3);
    // No pack here has gone.map, so the line falls back to the map's file name.
    write_replay("replays/replay003.rpl", "gone.map", 100, 0, 50, -1);  // cut short
    write_text_file("replays/replay004.rpl", "short");
    run_until_timer(32);
    step();
    const char* expected[] = {"THE FIRST CAVE - SHIP LOST", "THE SECOND CAVE - WON", "THE DEEP ONE - GAVE UP",
                              "gone.map - UNFINISHED", "NOT A REPLAY THE GAME CAN READ"};
    // Empty at first, so the picture check means something only from the second entry on.
    std::string last_picture;
    for (int i = 0; i < 5; i++) {
        SCOPED_TRACE(i);
        ASSERT_EQ(replay_list_selected, i);
        EXPECT_EQ(selected_text(), expected[i]);
        EXPECT_NE(bottom_line(), last_picture);  // drawn anew for each
        last_picture = bottom_line();
        press(SDLK_DOWN);
    }
}

TEST_F(BrowserLineTest, BestTimesShowTheirMedalInTheLineAndBesideTheRow) {
    mkdir("maps", 0755);
    // One par for each ship, in ship order: ship 1 is measured against 2 and ship 2 against 3.
    write_text_file("maps/goals.txt", "par vexorb.lp cave2.map 1 2 3\n");
    write_replay("high/vexorb-000-VP.rpl", "cave1.map", 100, 1, 40, 2);   // no par: bronze
    write_replay("high/vexorb-001-VP.rpl", "cave2.map", 100, 1, 100, 2);  // 1.80 s against 2: gold
    write_replay("high/vexorb-001-XT.rpl", "cave2.map", 100, 2, 300, 2);  // 5.40 s against 3: bronze
    write_replay("high/vexorb-001-SR.rpl", "cave2.map", 100, 0, 80, 1);   // lost: none
    replay_source = REPLAY_SOURCE_BEST;
    run_until_timer(32);
    step();
    ASSERT_EQ(replay_list.length(), 4);
    // Sorted: 000-VP, 001-SR, 001-VP, 001-XT.
    EXPECT_EQ(selected_text(), "THE FIRST CAVE - WON - BRONZE");
    Medal medals[] = {MEDAL_BRONZE, MEDAL_NONE, MEDAL_GOLD, MEDAL_BRONZE};
    for (int row = 0; row < 4; row++) {
        Uint8 pr, pg, pb;
        // Rows are 10 pixels apart, so row 2 is sampled at y 65, near the right edge.
        Uint32 p = ((Uint32*)((Uint8*)surface->pixels + (45 + 10 * row) * surface->pitch))[315];
        SDL_GetRGB(p, surface->format, &pr, &pg, &pb);
        for (Medal m : {MEDAL_BRONZE, MEDAL_SILVER, MEDAL_GOLD}) {
            Uint8 r, g, b;
            medal_colour(m, r, g, b);
            // Checked both ways: the pixel has the expected medal's colour and no other's. Row 1
            // expects no medal, so it must match none of the three.
            EXPECT_EQ(pr == r && pg == g && pb == b, m == medals[row]) << "row " << row << ", medal " << m;
        }
    }
    press(SDLK_DOWN);
    press(SDLK_DOWN);
    EXPECT_EQ(selected_text(), "THE SECOND CAVE - WON - GOLD");
}

}  // namespace
