// SPDX-License-Identifier: GPL-3.0-or-later
// Finishing the last level of a pack through the screens: the campaign
// "levels.lp" ends with the story's ending, every other pack with the
// short word, and both lead back to the menu on fire.
#include <gtest/gtest.h>

#include <cstring>

#include "gfx/font.h"
#include "screens/results.h"
#include "support/run_folder.h"

using run_folder::Folder;

namespace {

// The end-of-pack screen as it should stand at rest: its lines on black.
bool frame_shows(SDL_Surface* view, const std::vector<ResultLine>& lines) {
    SDL_Surface* want = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0, 0, 0, 0);
    SDL_FillRect(want, nullptr, 0);
    for (const ResultLine& line : lines) font_print(16, line.y, line.text.c_str(), want);
    bool same = true;
    for (int y = 0; y < 240 && same; y++) {
        const Uint32* a = (const Uint32*)((const Uint8*)view->pixels + y * view->pitch);
        const Uint32* b = (const Uint32*)((const Uint8*)want->pixels + y * want->pitch);
        for (int x = 0; x < 320; x++) same = same && (a[x] & 0xFFFFFF) == (b[x] & 0xFFFFFF);
    }
    SDL_FreeSurface(want);
    return same;
}

}  // namespace

TEST(CampaignEnding, FinishingTheLastLevelShowsThePacksEnding) {
    struct Case {
        const char* pack;
        const char* second_line;  // what tells the two endings apart
    };
    const Case cases[] = {
        {"levels.lp", "YOU HAVE RECOVERED ALL THE STOLEN SPHERES!!"},
        {"vexorb.lp", "YOU HAVE FINISHED THIS LEVEL-PACK!!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        Folder f;
        f.write_pack(c.pack, run_folder::pack_text({"cave.map", "cave.map"}));
        std::strcpy(pack_file_name, c.pack);
        level_count = -1;  // the machine loads the pack
        current_level = 1;  // the last of its two levels
        screen_state = STATE_LEVELINTRO;

        f.rest();
        ASSERT_EQ(level_count, 2);
        f.step({key_fire});
        f.steps_until_leaving(40);
        ASSERT_EQ(screen_state, STATE_GAME);
        ASSERT_NE(current_game, nullptr);
        // The ball caught and already rising out through the top.
        Game& g = *current_game;
        g.ball_state = 0;
        g.ball_x = 5 * 512;
        g.ball_y = 0;
        g.ball_vx = 0;
        g.ball_vy = -600;
        ASSERT_GT(f.steps_until_leaving(200), 0);
        ASSERT_EQ(screen_state, STATE_LEVELCOMPLETED);

        f.rest();
        f.step({' '});  // continue after the last level
        ASSERT_EQ(screen_state, STATE_ENDOFPACK);
        f.rest();
        f.step();  // the first frame at rest, at full brightness
        ASSERT_EQ(screen_timer, 32);
        const auto lines = endofpack_lines(pack_file_name);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[1].text, c.second_line);
        EXPECT_TRUE(frame_shows(f.view, lines)) << "the screen at rest shows exactly the ending's lines";

        f.step({key_fire});
        EXPECT_GT(f.steps_until_leaving(40), 0);
        EXPECT_EQ(screen_state, STATE_MAINMENU);
    }
}
