// SPDX-License-Identifier: GPL-3.0-or-later
// The gamepad presses the bound keys: a table of pad states against the keys
// they must hold down, and the game itself steering a ship from joystick
// events pushed into its event queue.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "replay/replay_file.h"
#include "app/app.h"
#include "shell/gamepad.h"
#include "shell/globals.h"
#include "shell/video.h"
#include "support/run_folder.h"
#include "support/sdl_leaks.h"

namespace {

std::vector<int> keys_of(const PadState& pad, PadContext context, const PadBindings& b) {
    Uint8 keys[KEY_COUNT] = {0};
    gamepad_keys(pad, context, b, keys);
    std::vector<int> down;
    for (int i = 0; i < KEY_COUNT; i++)
        if (keys[i]) down.push_back(i);
    return down;
}

PadState stick(int x, int y) {
    PadState p;
    p.axis_x = x;
    p.axis_y = y;
    return p;
}
PadState hat(Uint8 h) {
    PadState p;
    p.hat = h;
    return p;
}
PadState buttons(std::initializer_list<int> held) {
    PadState p;
    for (int b : held) p.buttons |= 1u << b;
    return p;
}

TEST(GamepadTest, PadStatesPressTheBoundKeys) {
    // Unusual bindings, so a mapping onto the default keys would show.
    const PadBindings b = {'j', 'l', 'i', 'k', 'z', 'x', 290};
    const int dz = PAD_DEAD_ZONE;
    struct Case {
        const char* what;
        PadState pad;
        PadContext context;
        std::vector<int> want;
    } cases[] = {
        {"centred", stick(0, 0), PAD_PLAY, {}},
        {"inside the dead zone", stick(dz - 1, -(dz - 1)), PAD_PLAY, {}},
        {"stick left", stick(-dz, 0), PAD_PLAY, {'j'}},
        {"stick right", stick(32767, 0), PAD_PLAY, {'l'}},
        {"stick up", stick(0, -32768), PAD_PLAY, {'i'}},
        {"stick down", stick(0, dz), PAD_PLAY, {'k'}},
        {"stick up-left", stick(-20000, -20000), PAD_PLAY, {'i', 'j'}},
        {"hat right and down", hat(SDL_HAT_RIGHT | SDL_HAT_DOWN), PAD_PLAY, {'k', 'l'}},
        {"fire and beam", buttons({PAD_BUTTON_FIRE, PAD_BUTTON_BEAM}), PAD_PLAY, {'x', 'z'}},
        {"thrust and retro buttons", buttons({PAD_BUTTON_THRUST, PAD_BUTTON_RETRO}), PAD_PLAY, {'i', 'k'}},
        {"pause", buttons({PAD_BUTTON_PAUSE}), PAD_PLAY, {290}},
        {"escape in play", buttons({PAD_BUTTON_ESCAPE}), PAD_PLAY, {SDLK_ESCAPE}},
        {"unused buttons", buttons({4, 5, 8, 31}), PAD_PLAY, {}},
        {"menu: stick up", stick(0, -dz), PAD_MENU, {SDLK_UP}},
        {"menu: hat down", hat(SDL_HAT_DOWN), PAD_MENU, {SDLK_DOWN}},
        {"menu: left and right", hat(SDL_HAT_LEFT), PAD_MENU, {SDLK_LEFT}},
        {"menu: fire selects", buttons({PAD_BUTTON_FIRE}), PAD_MENU, {SDLK_SPACE, 'z'}},
        {"menu: beam does nothing", buttons({PAD_BUTTON_BEAM, PAD_BUTTON_PAUSE}), PAD_MENU, {}},
        {"menu: escape", buttons({PAD_BUTTON_ESCAPE}), PAD_MENU, {SDLK_ESCAPE}},
        {"key redefinition gets nothing", buttons({0, 1, 6, 7}), PAD_OFF, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(keys_of(c.pad, c.context, b), c.want) << c.what;
}

TEST(GamepadTest, KeysAlreadyDownStayDownAndOddBindingsAreSkipped) {
    Uint8 keys[KEY_COUNT] = {0};
    keys['q'] = 1;
    PadBindings b = {-1, KEY_COUNT, 'i', 'k', 'z', 'x', 290};
    gamepad_keys(stick(-32768, 0), PAD_PLAY, b, keys);  // left bound out of range
    gamepad_keys(stick(32767, 0), PAD_PLAY, b, keys);
    EXPECT_EQ(keys['q'], 1);
    int down = 0;
    for (int i = 0; i < KEY_COUNT; i++) down += keys[i];
    EXPECT_EQ(down, 1);
}

TEST(GamepadTest, ScreensDecideTheContext) {
    EXPECT_EQ(pad_context(STATE_GAME), PAD_PLAY);
    EXPECT_EQ(pad_context(STATE_REPLAY), PAD_PLAY);
    EXPECT_EQ(pad_context(STATE_MAINMENU), PAD_MENU);
    EXPECT_EQ(pad_context(STATE_CHOOSESHIP), PAD_MENU);
    EXPECT_EQ(pad_context(STATE_REDEFINEKEYS), PAD_OFF);
}

SDL_Event axis(int which, int number, int value) {
    SDL_Event e = {};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.which = (Uint8)which;
    e.jaxis.axis = (Uint8)number;
    e.jaxis.value = (Sint16)value;
    return e;
}

SDL_Event button(int number, bool down) {
    SDL_Event e = {};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.which = 0;
    e.jbutton.button = (Uint8)number;
    e.jbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// Joystick events go through the game's own event handling and key array:
// the ship turns left while the stick is held left, fires on the button, and
// the attempt's replay records the bound keys.
TEST(GamepadTest, PushedJoystickEventsSteerTheShipInTheRunningGame) {
    run_folder::Folder f;
    fullscreen = false;
    {
        SdlStartLeaksIgnored sdl_start;
        window_surface = video_init(false);
        gamepad_open();
    }
    ASSERT_NE(window_surface, nullptr);
    f.play_from_intro();
    ASSERT_EQ(screen_state, STATE_GAME);
    ASSERT_NE(current_game, nullptr);

    auto run_step = [&]() {
        bool quit = false;
        ASSERT_TRUE(app_handle_events(quit));
        ASSERT_FALSE(quit);
        ASSERT_TRUE(screen_cycle(screen_surface, 320, 240));
    };
    run_step();
    int angle = current_game->ship_angle;
    SDL_Event left = axis(0, 0, -30000);
    ASSERT_EQ(SDL_PushEvent(&left), 0);
    SDL_Event other_pad = axis(1, 0, 30000);  // a second pad is not read
    ASSERT_EQ(SDL_PushEvent(&other_pad), 0);
    for (int i = 0; i < 5; i++) run_step();
    // Turned anticlockwise (the heading wraps, so compare modulo a turn).
    int turn = ((angle - current_game->ship_angle) % 360 + 360) % 360;
    EXPECT_GT(turn, 0);
    EXPECT_LT(turn, 180);
    int turned = current_game->ship_angle;

    SDL_Event centre = axis(0, 0, 100);  // inside the dead zone
    SDL_Event fire = button(PAD_BUTTON_FIRE, true);
    ASSERT_EQ(SDL_PushEvent(&centre), 0);
    ASSERT_EQ(SDL_PushEvent(&fire), 0);
    run_step();
    EXPECT_EQ(current_game->ship_angle, turned);
    EXPECT_EQ(current_game->shots_fired, 1);
    SDL_Event release = button(PAD_BUTTON_FIRE, false);
    ASSERT_EQ(SDL_PushEvent(&release), 0);
    run_step();

    // The recording holds key records: left in steps 2..6, fire in step 7.
    std::fflush(replay_file);
    std::string bytes = read_text_file(numbered_replay_path(0));
    ASSERT_GE(bytes.size(), 260u + 7u * 8);
    auto record = [&](int step) { return bytes.substr(260 + 7 * step, 6); };
    EXPECT_EQ(record(0), std::string("\0\0\0\0\0\0", 6));
    EXPECT_EQ(record(2)[2], 1);  // thrust, retro, left, right, fire, beam
    EXPECT_EQ(record(6)[4], 1);
    EXPECT_EQ(record(7)[4], 0);

    session_end();
    gamepad_state() = PadState();
    video_close();
    window_surface = nullptr;
}

}  // namespace
