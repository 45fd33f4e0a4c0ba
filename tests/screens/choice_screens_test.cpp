// SPDX-License-Identifier: GPL-3.0-or-later
// The ship screen and the level-pack screen: moving the choice within its
// bounds, confirming, going back, and the packs found in "maps/".
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <vector>

#include "support/run_folder.h"

using run_folder::Folder;
using run_folder::pack_text;

namespace {

// An exact match, so a white pixel dimmed by a fade does not count; use it when the screen is at
// rest.
bool white_at(const Folder& f, int x, int y) {
    Uint8 r, g, b;
    f.pixel(x, y, r, g, b);
    return r == 255 && g == 255 && b == 255;
}

bool red_at(const Folder& f, int x, int y) {
    Uint8 r, g, b;
    f.pixel(x, y, r, g, b);
    return r == 255 && g == 0 && b == 0;
}

// The second step holds no key. This lets the key up, so pressing the same key twice in a row
// counts as two presses, and the screen is drawn once more after the move.
void press(Folder& f, int key) {
    f.step({key});
    f.step();
}

// The pixels of count rows from y.
std::vector<Uint32> rows(const Folder& f, int y, int count) {
    std::vector<Uint32> out;
    // Steps by the surface's pitch, so padding between rows is left out and two copies can be
    // compared index by index.
    for (int j = y; j < y + count; j++)
        for (int x = 0; x < 320; x++)
            out.push_back(((Uint32*)((Uint8*)f.view->pixels + j * f.view->pitch))[x]);
    return out;
}

// The names are copied into strings, so a result stays valid when the screen builds pack_list
// again.
std::vector<std::string> listed() {
    std::vector<std::string> names;
    List<char> view(pack_list);
    char* name = nullptr;
    while (view.iterate(name)) names.push_back(name);
    return names;
}

}  // namespace

TEST(ShipChoice, MovesWithinTheThreeShipsAndFramesTheChosenOne) {
    Folder f;
    screen_state = STATE_CHOOSESHIP;
    ASSERT_EQ(chosen_ship, 1);
    f.step({SDLK_LEFT});  // fading in: not taken
    f.rest();
    EXPECT_EQ(chosen_ship, 1);
    struct Move {
        int key;
        int ship;
    };
    // Left and Up go back, Right and Down go on, and both ends hold without wrapping round.
    // Neither 'x' nor Return moves the choice or leaves the screen.
    const Move moves[] = {{SDLK_LEFT, 0}, {SDLK_LEFT, 0}, {SDLK_UP, 0},    {SDLK_RIGHT, 1}, {SDLK_DOWN, 2},
                          {SDLK_RIGHT, 2}, {SDLK_DOWN, 2}, {SDLK_UP, 1},    {'x', 1},       {SDLK_RETURN, 1}};
    for (const Move& m : moves) {
        press(f, m.key);
        EXPECT_EQ(chosen_ship, m.ship) << m.key;
        EXPECT_EQ(screen_timer, 32);
        // The frame is drawn 4 pixels above the chosen ship's picture.
        for (int s = 0; s < 3; s++) EXPECT_EQ(white_at(f, 60, 56 + 40 * s), s == m.ship) << s;
    }
}

TEST(ShipChoice, SpacePlaysAndEscapeGoesBackAfterTheFade) {
    struct Case {
        int key;
        ScreenState next;
    };
    // Each case gets a new Folder, so the second does not start from the state the first one left.
    for (const Case& c : {Case{SDLK_SPACE, STATE_LEVELINTRO}, Case{SDLK_ESCAPE, STATE_MAINMENU}}) {
        Folder f;
        key_fire = SDLK_LCTRL;  // the bound fire key is not the confirm key here
        screen_state = STATE_CHOOSESHIP;
        f.rest();
        // Unlike the pack screen, this one does not take the bound fire key as a confirmation, so
        // the timer stays at rest.
        press(f, SDLK_LCTRL);
        EXPECT_EQ(screen_timer, 32);
        f.step({c.key});
        EXPECT_EQ(screen_timer, 33);  // the fade-out starts with the next frame
        EXPECT_EQ(f.steps_until_leaving(40), 31);
        EXPECT_EQ(screen_state, c.next);
        // This screen frees both of its pictures on leaving, whichever way it is left.
        EXPECT_EQ(background_picture, nullptr);
        EXPECT_EQ(ship_sheet, nullptr);
    }
}

TEST(ShipChoice, WorksWithoutItsPictures) {
    Folder f;
    // Removed before the first step, so the screen never gets to load them.
    std::remove("graphics/tittle.pcx");
    std::remove("graphics/tiles.pcx");
    screen_state = STATE_CHOOSESHIP;
    f.rest();
    press(f, SDLK_RIGHT);
    EXPECT_EQ(chosen_ship, 2);
    // The frame is still drawn without the pictures: ship 2 has it at 56 + 40 * 2 = 136.
    EXPECT_TRUE(white_at(f, 60, 136));
    f.step({SDLK_ESCAPE});
    f.steps_until_leaving(40);
    EXPECT_EQ(screen_state, STATE_MAINMENU);
}

// Opens the pack screen over a folder of good packs and entries that must not be listed. The packs
// have 1, 3 and 2 levels, so level_count alone tells which one is loaded.
class PackChoice : public ::testing::Test {
protected:
    Folder f;

    void SetUp() override {
        Folder::write_pack("a.lp", pack_text({"cave.map"}));
        Folder::write_pack("b.LP", pack_text({"cave.map", "cave.map", "cave.map"}));
        write_text_file("maps/readme.txt", "x");
        mkdir("maps/folder.lp", 0755);
        // Opening a pipe for reading waits until somebody writes to it, so the listing must pass
        // it over by its kind or the test would hang.
        mkfifo("maps/pipe.lp", 0644);
        // The default pack has to be loaded before the screen is changed, since the tests check
        // that it stays or is replaced.
        ASSERT_TRUE(f.step());  // the default pack is loaded
        ASSERT_EQ(level_count, 2);
        screen_state = STATE_CHOOSEPACK;
        // Timer 0 is where the screen lists the folder, so the files above must already exist.
        screen_timer = 0;
        f.rest();
    }
};

TEST_F(PackChoice, ListsThePackFilesSortedAndMovesWithinThem) {
    EXPECT_EQ(listed(), (std::vector<std::string>{"a.lp", "b.LP", "vexorb.lp"}));
    struct Move {
        int key;
        int selected;
    };
    // Only Up and Down move here; Left and Right, which the ship screen accepts, leave the
    // selection alone.
    const Move moves[] = {{SDLK_UP, 0},   {SDLK_DOWN, 1}, {SDLK_DOWN, 2}, {SDLK_DOWN, 2},
                          {SDLK_LEFT, 2}, {SDLK_UP, 1},   {SDLK_RIGHT, 1}};
    for (const Move& m : moves) {
        press(f, m.key);
        EXPECT_EQ(pack_selected, m.selected) << m.key;
        // Rows are 8 pixels high from y 112, so the last of the three is at 128; exactly one may
        // be marked red.
        for (int row = 0; row < 3; row++) EXPECT_EQ(red_at(f, 2, 112 + 8 * row), row == m.selected) << row;
    }
    EXPECT_EQ(screen_timer, 32);
}

TEST_F(PackChoice, FireTakesThePackAndLoadsItAtOnce) {
    press(f, SDLK_DOWN);
    f.step({key_fire});
    EXPECT_STREQ(pack_file_name, "b.LP");
    // Already loaded in the step that took the key, before the fade-out.
    EXPECT_EQ(level_count, 3);
    ASSERT_TRUE(f.step());
    // With the step just above, this makes 30 after the key, the same as when no pack is listed.
    EXPECT_EQ(f.steps_until_leaving(40), 29);
    EXPECT_EQ(screen_state, STATE_MAINMENU);
    // The title stays loaded for the menu to replace.
    EXPECT_NE(background_picture, nullptr);
}

TEST_F(PackChoice, TakingTheCurrentPackReadsItAgain) {
    press(f, SDLK_DOWN);
    press(f, SDLK_DOWN);
    // The file has 2 levels, so if the reading were skipped because the name is unchanged, this 1
    // would remain.
    level_count = 1;  // as if the tables had been touched
    f.step({key_fire});
    EXPECT_EQ(level_count, 2);
    EXPECT_STREQ(pack_file_name, "vexorb.lp");
}

TEST_F(PackChoice, EscapeKeepsThePack) {
    press(f, SDLK_DOWN);
    f.step({SDLK_ESCAPE});
    f.steps_until_leaving(40);
    EXPECT_EQ(screen_state, STATE_MAINMENU);
    // Moving the selection does not touch pack_file_name; only fire takes the pack.
    EXPECT_STREQ(pack_file_name, "vexorb.lp");
    EXPECT_EQ(level_count, 2);
}

// A player's own pack that cannot be read no longer ends the game: one line,
// a message on the screen, and the pack in use stays, tables and all.
TEST_F(PackChoice, ADamagedPackIsSaidAndThePackInUseStays) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string junk;
    // A fixed formula gives the same bytes in every run: 11, 84, 157 and so on. As 73 is odd, any
    // 256 in a row cover all byte values.
    for (int i = 0; i < 600; i++) junk += (char)(i * 73 + 11);
    const Case cases[] = {
        {"empty", "", "no complete level in it"},
        {"random bytes", junk, "no complete level in it"},
        {"a level cut short", pack_encode_bytes("2\nmap cave.map\ntitle A\ncode"), "no complete level in it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A digit sorts before the letters, so this file comes first and is the one fire takes.
        write_text_file("maps/0bad.lp", c.bytes);
        screen_timer = 0;  // list again
        f.rest();
        ASSERT_EQ(listed().front(), "0bad.lp");
        // Taken before the key, as the picture the message rows are compared with.
        std::vector<Uint32> before = rows(f, 24, 8);
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(f.step({key_fire}));
        ASSERT_TRUE(f.step());
        // The whole output is compared, so the line must be said exactly once over both steps.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  std::string("vexorb: cannot read the level pack maps/0bad.lp: ") + c.reason + "\n");
        EXPECT_EQ(screen_state, STATE_CHOOSEPACK);
        EXPECT_EQ(screen_timer, 32) << "the screen stays at rest";
        EXPECT_STREQ(pack_file_name, "vexorb.lp");
        EXPECT_EQ(level_count, 2);
        // The pack's tables must survive too: a failed read may not leave them half replaced.
        EXPECT_EQ(level_map_file[0], "cave.map");
        std::vector<Uint32> after = rows(f, 24, 8);
        int changed = 0;
        for (size_t i = 0; i < after.size(); i++) changed += after[i] != before[i];
        // Out of 320 * 8 = 2560 pixels; the margin asks for a real line of text, not a stray
        // change.
        EXPECT_GT(changed, 100) << "the message is drawn at the top";
    }
    // The game goes on with the pack it had.
    f.step({SDLK_ESCAPE});
    EXPECT_GT(f.steps_until_leaving(40), 0);
    EXPECT_EQ(screen_state, STATE_MAINMENU);
    EXPECT_STREQ(pack_file_name, "vexorb.lp");
    EXPECT_TRUE(f.step());
}

TEST_F(PackChoice, WithNoPackListedFireLeavesAndThePackStays) {
    // The default pack's file goes too, but its tables are in memory since SetUp and must last
    // without it.
    for (const char* p : {"maps/a.lp", "maps/b.LP", "maps/vexorb.lp"}) std::remove(p);
    screen_timer = 0;
    f.rest();
    EXPECT_TRUE(listed().empty());
    press(f, SDLK_DOWN);
    // In an empty list the selection stays at 0 instead of moving past the end.
    EXPECT_EQ(pack_selected, 0);
    f.step({key_fire});
    EXPECT_EQ(level_count, 2);
    EXPECT_EQ(f.steps_until_leaving(40), 30);
    EXPECT_EQ(screen_state, STATE_MAINMENU);
    EXPECT_STREQ(pack_file_name, "vexorb.lp");
    EXPECT_EQ(level_count, 2);
}
