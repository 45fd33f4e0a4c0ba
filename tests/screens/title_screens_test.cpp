// SPDX-License-Identifier: GPL-3.0-or-later
// The logo screen and the title menu driven step by step: the shared fade,
// the option keys and where they lead, the title's transparency, and the
// menu without its pictures.
#include <gtest/gtest.h>

#include <cstring>

#include "screens/text_entry.h"
#include "support/run_folder.h"

using run_folder::Folder;

namespace {

struct Rgb {
    Uint8 r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

Rgb at(const Folder& f, int x, int y) {
    Rgb c;
    f.pixel(x, y, c.r, c.g, c.b);
    return c;
}

Rgb scaled(Uint8 r, Uint8 g, Uint8 b, float factor) {
    return Rgb{(Uint8)(int)(r * factor), (Uint8)(int)(g * factor), (Uint8)(int)(b * factor)};
}

bool all_black(SDL_Surface* s) {
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            if ((((Uint32*)((Uint8*)s->pixels + y * s->pitch))[x] & 0xFFFFFF) != 0) return false;
    return true;
}

}  // namespace

TEST(PresentsScreen, FadesInRestsUntilFireAndFadesOutToTheMenu) {
    Folder f;
    using namespace run_folder;
    SDL_FillRect(f.view, nullptr, SDL_MapRGB(f.view->format, 255, 255, 255));
    ASSERT_TRUE(f.step());
    EXPECT_TRUE(all_black(f.view));  // factor 0 on the first frame
    EXPECT_EQ(screen_timer, 1);
    for (int i = 1; i < 32; i++) f.step();
    EXPECT_EQ(at(f, 5, 5), scaled(LOGO_R, LOGO_G, LOGO_B, 31.0f / 32));
    EXPECT_EQ(screen_timer, 32);
    // At rest the logo shows unchanged; Escape does nothing, there is no time-out.
    for (int i = 0; i < 300; i++) f.step(i % 2 ? std::initializer_list<int>{SDLK_ESCAPE} : std::initializer_list<int>{});
    EXPECT_EQ(at(f, 5, 5), (Rgb{LOGO_R, LOGO_G, LOGO_B}));
    EXPECT_EQ(screen_state, STATE_PRESENTS);
    EXPECT_EQ(screen_timer, 32);

    // The frame of the key press already shows the first fade-out step.
    f.step({SDLK_SPACE});
    EXPECT_EQ(at(f, 5, 5), scaled(LOGO_R, LOGO_G, LOGO_B, 31.0f / 32));
    // Fire still held is no new press for the menu.
    int left = 0;
    for (int i = 1; i <= 40 && screen_state == STATE_PRESENTS; i++) {
        f.step({SDLK_SPACE});
        left = i;
    }
    EXPECT_EQ(left, 30);  // 31 fade-out frames with the key frame
    EXPECT_EQ(at(f, 5, 5), scaled(LOGO_R, LOGO_G, LOGO_B, 1.0f / 32));
    EXPECT_EQ(screen_state, STATE_MAINMENU);
    EXPECT_EQ(screen_timer, 0);
    EXPECT_EQ(background_picture, nullptr);
    f.step({SDLK_SPACE});
    EXPECT_EQ(screen_timer, 1);
}

// At rest the logo screen keeps the picture it drew and draws nothing (the
// shown frame stays the same, and the step costs nothing); leaving, it fades
// out from the whole logo again.
TEST(PresentsScreen, AtRestTheDrawnPictureIsLeftAlone) {
    Folder f;
    using namespace run_folder;
    for (int i = 0; i < 34; i++) f.step();
    ASSERT_EQ(screen_timer, 32);
    SDL_Rect mark = {5, 5, 1, 1};
    SDL_FillRect(f.view, &mark, SDL_MapRGB(f.view->format, 1, 2, 3));
    for (int i = 0; i < 5; i++) f.step();
    EXPECT_EQ(at(f, 5, 5), (Rgb{1, 2, 3}));
    f.step({SDLK_SPACE});
    f.step({SDLK_SPACE});
    EXPECT_EQ(at(f, 5, 5), scaled(LOGO_R, LOGO_G, LOGO_B, 30.0f / 32));
}

TEST(PresentsScreen, ReadsTheConfigurationAgainOnEntry) {
    Folder f;
    write_text_file("vexorb.cfg", "113 97 111 112 120 13 282\n1 1\n");  // fire on 'x'
    f.rest();
    EXPECT_EQ(key_fire, 'x');
    f.step({SDLK_SPACE});
    EXPECT_EQ(screen_timer, 32);
    f.step({'x'});
    EXPECT_EQ(screen_timer, 34);
}

TEST(MainMenu, EveryOptionLeadsToItsScreenAfterTheFadeOut) {
    struct Case {
        int key;
        ScreenState next;
    };
    const Case cases[] = {
        {SDLK_SPACE, STATE_CHOOSESHIP}, {'i', STATE_INSTRUCTIONS},     {'c', STATE_ENTERTEXT},
        {'r', STATE_REPLAYBROWSER},     {'k', STATE_REDEFINEKEYS},     {'l', STATE_CHOOSEPACK},
    };
    for (const Case& c : cases) {
        Folder f;
        screen_state = STATE_MAINMENU;
        f.rest();
        screen_choice = 9;
        f.step({c.key});
        EXPECT_EQ(screen_timer, 34) << c.key;
        EXPECT_EQ(f.steps_until_leaving(40), 30) << c.key;
        EXPECT_EQ(screen_state, c.next) << c.key;
        EXPECT_EQ(background_picture, nullptr);
    }

    // Escape: the step that ends the fade-out ends the program.
    Folder f;
    screen_state = STATE_MAINMENU;
    f.rest();
    f.step({SDLK_ESCAPE});
    int steps = 0;
    while (steps < 40 && f.step()) steps++;
    EXPECT_EQ(steps, 29);  // the 30th step returned false
}

TEST(MainMenu, NewGameClearsTheNumberedReplaysAndStartsAtTheFirstLevel) {
    Folder f;
    write_text_file("replays/replay000.rpl", "x");
    write_text_file("replays/replay042.rpl", "x");
    write_text_file("replays/replay1000.rpl", "x");
    write_text_file("replays/mine.rpl", "x");
    write_text_file("high/vexorb-000-VP.rpl", "x");
    screen_state = STATE_MAINMENU;
    current_level = 1;
    replay_number = 43;
    level_frames = 500;
    f.rest();
    f.step({SDLK_SPACE});
    EXPECT_EQ(level_frames, 0);
    f.steps_until_leaving(40);
    ASSERT_EQ(screen_state, STATE_CHOOSESHIP);
    EXPECT_EQ(current_level, 0);
    EXPECT_EQ(replay_number, 0);
    EXPECT_FALSE(file_exists("replays/replay000.rpl"));
    EXPECT_FALSE(file_exists("replays/replay042.rpl"));
    EXPECT_TRUE(file_exists("replays/replay1000.rpl"));
    EXPECT_TRUE(file_exists("replays/mine.rpl"));
    EXPECT_TRUE(file_exists("high/vexorb-000-VP.rpl"));
}

TEST(MainMenu, EnterCodeStartsAnEmptyLevelCode) {
    Folder f;
    std::strcpy(text_buffer, "abc");
    text_length = 3;
    screen_state = STATE_MAINMENU;
    f.rest();
    f.step({'c'});
    f.steps_until_leaving(40);
    ASSERT_EQ(screen_state, STATE_ENTERTEXT);
    EXPECT_EQ(screen_choice, TEXT_MODE_LEVEL_CODE);
    EXPECT_EQ(text_length, 0);
    EXPECT_STREQ(text_buffer, "");
}

TEST(MainMenu, OptionKeysCountOnlyAtRestAndTheLastTestedWins) {
    Folder f;
    screen_state = STATE_MAINMENU;
    for (int i = 0; i < 31; i++) f.step(i % 2 ? std::initializer_list<int>{} : std::initializer_list<int>{'i'});
    EXPECT_EQ(screen_timer, 31);  // nothing taken while fading in
    f.step();
    f.step({SDLK_SPACE, 'l'});
    f.steps_until_leaving(40);
    EXPECT_EQ(screen_state, STATE_CHOOSEPACK);
}

TEST(MainMenu, StartsWithTheRedefinedFireKeyOnly) {
    Folder f;
    key_fire = SDLK_LCTRL;
    screen_state = STATE_MAINMENU;
    f.rest();
    f.step({SDLK_SPACE});
    EXPECT_EQ(screen_timer, 32);
    f.step({SDLK_LCTRL});
    f.steps_until_leaving(40);
    EXPECT_EQ(screen_state, STATE_CHOOSESHIP);
}

TEST(MainMenu, TitleAlphaClimbsByTwoFromWhereItWas) {
    Folder f;
    screen_state = STATE_MAINMENU;
    for (int k = 0; k < 140; k++) {
        f.step();
        ASSERT_NE(background_picture, nullptr);
        // The alpha shown is the value before this frame's change.
        EXPECT_EQ(background_picture->format->alpha, k * 2 < 255 ? k * 2 : 255) << k;
        EXPECT_EQ(title_alpha, k * 2 + 2 < 255 ? k * 2 + 2 : 255) << k;
    }
    // It is kept when the menu is left and entered again.
    title_alpha = 100;
    f.step({'i'});
    f.steps_until_leaving(40);
    EXPECT_EQ(title_alpha, 162);
    screen_state = STATE_MAINMENU;
    f.step();
    EXPECT_EQ(background_picture->format->alpha, 162);
}

TEST(MainMenu, TitleStandsOnBlackWithItsBlackTransparent) {
    Folder f;
    using namespace run_folder;
    screen_state = STATE_MAINMENU;
    title_alpha = 255;
    f.rest();
    f.step();
    EXPECT_EQ(at(f, 10, 10), (Rgb{TITLE_R, TITLE_G, TITLE_B}));
    // Below the picture's block the title is black, hence transparent, over black.
    EXPECT_EQ(at(f, 10, 150), (Rgb{0, 0, 0}));
}

TEST(MainMenu, StaysUsableWithoutLogoTitleOrDemos) {
    Folder f;
    std::remove("graphics/zandorf.pcx");
    std::remove("graphics/tittle.pcx");
    f.rest();
    f.step({SDLK_SPACE});
    f.steps_until_leaving(40);
    ASSERT_EQ(screen_state, STATE_MAINMENU);
    for (int i = 0; i < 600; i++) f.step();
    EXPECT_FALSE(demo_playing);
    EXPECT_EQ(background_picture, nullptr);
    f.step({SDLK_SPACE});
    f.steps_until_leaving(40);
    EXPECT_EQ(screen_state, STATE_CHOOSESHIP);
    f.rest();
    f.step({SDLK_SPACE});
    f.steps_until_leaving(40);
    EXPECT_EQ(screen_state, STATE_LEVELINTRO);
}
