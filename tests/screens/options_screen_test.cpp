// SPDX-License-Identifier: GPL-3.0-or-later
// The options screen, reached with O from the main menu: every row walked
// with the arrows and fire, each change in effect at once and in its file.
#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <string>
#include <vector>

#include "screens/options_screen.h"
#include "screens/records_fixture.h"
#include "shell/config.h"
#include "shell/gamepad.h"
#include "shell/options.h"
#include "shell/settings.h"
#include "shell/video.h"
#include "support/sdl_leaks.h"

namespace {

class OptionsScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen_state = STATE_MAINMENU;
        screen_timer = 0;
        fullscreen = false;
        scale_factor = 2;
    }

    void open_from_menu() {
        run_until_timer(32);
        press(SDLK_o);
        run_until_state(STATE_OPTIONS);
        run_until_timer(32);
        ASSERT_EQ(screen_state, STATE_OPTIONS);
        ASSERT_EQ(screen_timer, 32);
    }

    void run_until_state(ScreenState state, int limit = 200) {
        for (int i = 0; i < limit && screen_state != state; i++) step();
    }

    // The rows on the screen, top to bottom.
    std::vector<const SettingRow*> shown() const {
        std::vector<const SettingRow*> rows;
        for (int i = 0; i < setting_row_count(); i++)
            if (setting_rows()[i].label != nullptr) rows.push_back(&setting_rows()[i]);
        return rows;
    }

    // The row's value as its file holds it now.
    int value_in_file(const SettingRow& row) {
        if (row.home == SAVED_IN_VEXORB_CFG) {
            ShellState running = shell_state;
            KeyBindings keys = key_bindings;
            EXPECT_TRUE(config_load());
            int v = row.get(options);
            shell_state = running;
            key_bindings = keys;
            return v;
        }
        Options read;
        EXPECT_EQ(options_parse(read_text_file("options.cfg"), read), OPTIONS_READ);
        return row.get(read);
    }

    // After a change: the value is the running game's, its file holds it,
    // and a display row asked the loop for the new mode.
    void expect_applied(const SettingRow& row, int want) {
        EXPECT_EQ(row.get(options), want) << row.label;
        EXPECT_EQ(value_in_file(row), want) << row.label;
        EXPECT_EQ(display_change_pending, row.home == SAVED_IN_VEXORB_CFG) << row.label;
        display_change_pending = false;
    }
};

TEST_F(OptionsScreenTest, EveryRowChangesSavesAndAppliesAtOnce) {
    open_from_menu();
    std::vector<const SettingRow*> rows = shown();
    ASSERT_GE(rows.size(), 12u);
    bool linked = false;
    for (size_t i = 0; i < rows.size(); i++) {
        const SettingRow& row = *rows[i];
        EXPECT_EQ(options_screen.row, (int)i);
        if (row.home == SAVED_NOWHERE) {
            // Fire follows the link; the key redefinition comes back here.
            press(key_fire);
            run_until_state(row.link);
            ASSERT_EQ(screen_state, STATE_REDEFINEKEYS) << row.label;
            run_until_timer(32);
            for (int code : {(int)'w', (int)'s', 276, 275, 32, (int)'e', 282}) press(code);
            press(SDLK_ESCAPE);
            run_until_state(STATE_OPTIONS);
            EXPECT_EQ(screen_state, STATE_OPTIONS);
            EXPECT_EQ(key_thrust, 'w');
            EXPECT_EQ(read_text_file("vexorb.cfg").substr(0, 4), "119 ");
            run_until_timer(32);
            EXPECT_EQ(options_screen.row, (int)i);
            linked = true;
        } else {
            int start = row.get(options);
            press(SDLK_RIGHT);
            int up = setting_step(row, start, +1);
            ASSERT_NE(up, start) << row.label;  // no row starts stuck at its top
            expect_applied(row, up);
            press(SDLK_LEFT);
            expect_applied(row, setting_step(row, up, -1));
            EXPECT_EQ(row.get(options), start) << row.label;
            // Fire steps on and wraps round past the top.
            row.set(options, row.max);
            press(key_fire);
            expect_applied(row, row.min);
            press(SDLK_RIGHT);
            expect_applied(row, setting_step(row, row.min, +1));
        }
        press(SDLK_DOWN);
    }
    EXPECT_TRUE(linked);
    EXPECT_EQ(options_screen.row, 0);  // down from the last row wraps to the first
    press(SDLK_UP);
    EXPECT_EQ(options_screen.row, (int)rows.size() - 1);

    // What a restart reads back is what the screen left.
    Options now = options;
    int now_fullscreen = fullscreen, now_scale = scale_factor;
    options = Options();
    options_load();
    fullscreen = true;
    scale_factor = 1;
    ASSERT_TRUE(config_load());
    for (const SettingRow* row : rows) {
        if (row->home == SAVED_IN_OPTIONS_CFG) {
            EXPECT_EQ(row->get(options), row->get(now)) << row->label;
        }
    }
    EXPECT_EQ(fullscreen, now_fullscreen != 0);
    EXPECT_EQ(scale_factor, now_scale);

    press(SDLK_ESCAPE);
    run_until_state(STATE_MAINMENU);
    EXPECT_EQ(screen_state, STATE_MAINMENU);
}

TEST_F(OptionsScreenTest, ValuesStopAtTheirEndsAndPadButtonsReachThePad) {
    open_from_menu();
    std::vector<const SettingRow*> rows = shown();
    auto go_to = [&](const char* label) {
        for (size_t i = 0; i < rows.size(); i++)
            if (std::string(rows[i]->label) == label) {
                while (options_screen.row != (int)i) press(SDLK_DOWN);
                return;
            }
        FAIL() << label;
    };
    go_to("EFFECTS VOLUME");
    for (int i = 0; i < 12; i++) press(SDLK_RIGHT);
    EXPECT_EQ(options.effects_volume, 10);
    for (int i = 0; i < 12; i++) press(SDLK_LEFT);
    EXPECT_EQ(options.effects_volume, 0);

    go_to("WINDOW SIZE");
    for (int i = 0; i < 5; i++) press(SDLK_RIGHT);
    EXPECT_EQ(scale_factor, 4);
    EXPECT_EQ(read_text_file("vexorb.cfg").substr(read_text_file("vexorb.cfg").find('\n') + 1), "0 4\n");

    go_to("PAD BEAM");
    press(SDLK_RIGHT);
    press(SDLK_RIGHT);
    ASSERT_EQ(options.pad.beam, 3);
    // The pad's fourth button now works the beam in play.
    PadState& pad = gamepad_state();
    pad = PadState();
    pad.buttons = 1u << 3;
    screen_state = STATE_GAME;
    Uint8 keys[KEY_COUNT] = {0};
    gamepad_merge(keys);
    EXPECT_EQ(keys[key_attractor], 1);
    pad = PadState();
}

TEST_F(OptionsScreenTest, VolumeReachesTheMixerAtOnce) {
    // The game's own display and audio start, headless.
    SdlStartLeaksIgnored sdl_start;
    ASSERT_NE(video_init(false), nullptr);
    if (!audio_available) {
        video_close();
        GTEST_SKIP() << "no audio device";
    }
    open_from_menu();
    while (std::string(shown()[options_screen.row]->label) != "EFFECTS VOLUME") press(SDLK_DOWN);
    press(SDLK_LEFT);
    EXPECT_EQ(Mix_Volume(0, -1), effects_mix_volume(7));
    for (int i = 0; i < 7; i++) press(SDLK_LEFT);
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    video_close();
}

TEST_F(OptionsScreenTest, FireBoundToOStillStartsAGame) {
    key_fire = SDLK_o;
    run_until_timer(32);
    press(SDLK_o);
    run_until_state(STATE_CHOOSESHIP);
    EXPECT_EQ(screen_state, STATE_CHOOSESHIP);
}

}  // namespace
