// SPDX-License-Identifier: GPL-3.0-or-later
// The level select through the screen machine: reached by S on the ship
// screen, it starts reached levels only, and shows what was won with its
// medal.
#include <gtest/gtest.h>

#include "packs/goals_table.h"
#include "replay/progress.h"
#include "screens/fade.h"
#include "screens/goals_draw.h"
#include "screens/levelselect.h"
#include "support/run_folder.h"

using run_folder::Folder;

namespace {

// Three caves of the same shape under three names, so each has its own marks.
void three_caves(Folder& f) {
    std::vector<std::string> maps;
    for (int i = 1; i <= 3; i++) {
        maps.push_back("cave" + std::to_string(i) + ".map");
        write_text_file("maps/" + maps.back(), run_folder::cave_text());
    }
    f.write_pack("vexorb.lp", run_folder::pack_text(maps));
    // A par for the third cave with ship 1 only.
    write_text_file("maps/goals.txt", "par vexorb.lp cave3.map - 30 -\n");
}

// From the ship screen at rest: S, then the fade out and in.
void open_level_select(Folder& f) {
    ASSERT_EQ(screen_state, STATE_CHOOSESHIP);
    f.rest();
    f.step({'s'});
    ASSERT_GT(f.steps_until_leaving(40), 0);
    ASSERT_EQ(screen_state, STATE_LEVELSELECT);
    f.rest();
}

void type_code(Folder& f, const char* code) {
    for (const char* c = code; *c != 0; c++) {
        f.step({*c});
        f.step();
    }
    f.step({SDLK_RETURN});
}

bool pixel_is(Folder& f, int x, int y, Uint8 r, Uint8 g, Uint8 b) {
    Uint8 pr, pg, pb;
    f.pixel(x, y, pr, pg, pb);
    return pr == r && pg == g && pb == b;
}

// The medal disc of a row on the first page: its centre.
constexpr int MEDAL_X = 197;
int medal_y(int level) { return 30 + 13 * level + 3; }

TEST(LevelSelect, ACodeReachesALevelThatIsThenChosenWonAndShownWithItsMedal) {
    Folder f;
    three_caves(f);
    chosen_ship = 1;
    screen_state = STATE_MAINMENU;
    f.rest();
    f.step({'c'});
    f.steps_until_leaving(40);
    ASSERT_EQ(screen_state, STATE_ENTERTEXT);
    type_code(f, "code3");
    ASSERT_EQ(screen_state, STATE_CHOOSESHIP);

    open_level_select(f);
    ASSERT_EQ(level_select.rows.size(), 3u);
    EXPECT_TRUE(level_select.rows[0].startable);
    EXPECT_FALSE(level_select.rows[1].startable);
    EXPECT_TRUE(level_select.rows[2].startable);  // by its code
    EXPECT_EQ(level_select.rows[2].mark, MARK_REACHED);
    EXPECT_EQ(level_select.rows[2].par_seconds, 30);
    EXPECT_EQ(level_select.selected, 2);  // the one its code chose

    // Level 1 first, then back down to level 3: fire starts it.
    f.step({SDLK_UP});
    f.step({SDLK_UP});
    f.step({SDLK_DOWN});
    f.step();
    f.step({SDLK_DOWN});
    f.step();
    EXPECT_EQ(level_select.selected, 2);
    f.step({key_fire});
    ASSERT_GT(f.steps_until_leaving(40), 0);
    ASSERT_EQ(screen_state, STATE_LEVELINTRO);
    EXPECT_EQ(current_level, 2);

    f.rest();
    f.step({key_fire});
    f.steps_until_leaving(40);
    ASSERT_EQ(screen_state, STATE_GAME);
    // The ball taken and already rising out through the top.
    current_game->ball_state = 0;
    current_game->ball_x = 5 * 512;
    current_game->ball_y = 0;
    current_game->ball_vy = -600;
    ASSERT_GT(f.steps_until_leaving(400), 0);
    ASSERT_EQ(screen_state, STATE_LEVELCOMPLETED);
    int won_in = level_frames;
    f.step();
    EXPECT_EQ(level_mark(2, 1), MARK_DONE);
    EXPECT_EQ(level_mark(2, 0), MARK_REACHED);  // other ships only reached it

    // Back on the level select: done, the best time kept, gold within par.
    screen_go(STATE_LEVELSELECT);
    f.rest();
    f.step();  // a frame at full brightness
    const LevelRow& row = level_select.rows[2];
    EXPECT_EQ(row.mark, MARK_DONE);
    EXPECT_EQ(row.best_frames, won_in);
    EXPECT_EQ(row.medal, MEDAL_GOLD);
    Uint8 r, g, b;
    medal_colour(MEDAL_GOLD, r, g, b);
    EXPECT_TRUE(pixel_is(f, MEDAL_X, medal_y(2), r, g, b));
    EXPECT_FALSE(pixel_is(f, MEDAL_X, medal_y(0), r, g, b));

    // Another ship sees it reached but not won, and without a par no medal.
    chosen_ship = 0;
    level_select_read_rows();
    EXPECT_EQ(level_select.rows[2].mark, MARK_REACHED);
    EXPECT_EQ(level_select.rows[2].medal, MEDAL_NONE);
    EXPECT_EQ(level_select.rows[2].par_seconds, PAR_UNKNOWN);
}

TEST(LevelSelect, UnreachedLevelsCannotBeStartedAndEscapeGoesBackToTheShips) {
    Folder f;
    three_caves(f);
    screen_state = STATE_CHOOSESHIP;
    open_level_select(f);
    EXPECT_EQ(level_select.selected, 0);  // nothing reached: the first level
    for (int key : {(int)SDLK_DOWN, (int)SDLK_RIGHT, (int)SDLK_PAGEDOWN}) {
        f.step({key});
        f.step();
        ASSERT_GT(level_select.selected, 0);
        f.step({key_fire});
        f.step();
        f.step({SDLK_SPACE});
        f.step();
        EXPECT_EQ(screen_state, STATE_LEVELSELECT);
        EXPECT_EQ(screen_timer, 32) << "shut levels do not start";
        f.step({SDLK_PAGEUP});
        f.step();
        EXPECT_EQ(level_select.selected, 0);
    }
    f.step({SDLK_ESCAPE});
    ASSERT_GT(f.steps_until_leaving(40), 0);
    EXPECT_EQ(screen_state, STATE_CHOOSESHIP);
    EXPECT_EQ(current_level, 0);

    // The first level is always open.
    open_level_select(f);
    f.step({SDLK_SPACE});
    ASSERT_GT(f.steps_until_leaving(40), 0);
    EXPECT_EQ(screen_state, STATE_LEVELINTRO);
    EXPECT_EQ(current_level, 0);
}

TEST(LevelSelect, OpensOnTheLevelOfACodeElseWhereThePlayerLeftOff) {
    Folder f;
    three_caves(f);
    write_text_file("progress.cfg", "vexorb.lp cave2.map 1 reached\nvexorb.lp cave3.map 1 reached\n");
    chosen_ship = 1;
    for (int code_level : {0, 1}) {
        current_level = code_level;
        screen_state = STATE_CHOOSESHIP;
        open_level_select(f);
        EXPECT_EQ(level_select.selected, code_level == 0 ? 2 : 1);
        f.step({SDLK_ESCAPE});
        f.steps_until_leaving(40);
    }
}

TEST(LevelSelect, AKeyThatIsAlsoTheFireKeyFires) {
    Folder f;
    three_caves(f);
    write_text_file("progress.cfg", "vexorb.lp cave2.map 1 reached\n");
    chosen_ship = 1;
    screen_state = STATE_CHOOSESHIP;
    open_level_select(f);
    ASSERT_EQ(level_select.selected, 1);
    key_fire = SDLK_DOWN;
    f.step({SDLK_DOWN});
    EXPECT_EQ(level_select.selected, 1);  // not moved to the shut level 3
    ASSERT_GT(f.steps_until_leaving(40), 0);
    EXPECT_EQ(screen_state, STATE_LEVELINTRO);
    EXPECT_EQ(current_level, 1);
}

TEST(LevelSelect, SpaceOnTheShipScreenStillGoesStraightToTheLevel) {
    Folder f;
    three_caves(f);
    current_level = 1;  // as a code would have set it
    screen_state = STATE_CHOOSESHIP;
    f.rest();
    f.step({SDLK_SPACE});
    ASSERT_GT(f.steps_until_leaving(40), 0);
    EXPECT_EQ(screen_state, STATE_LEVELINTRO);
    EXPECT_EQ(current_level, 1);
    f.step();
    EXPECT_EQ(level_mark(1, chosen_ship), MARK_REACHED);  // the intro shown
}

}  // namespace
