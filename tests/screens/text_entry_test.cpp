// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <SDL/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "packs/pack.h"
#include "replay/replay_browser.h"
#include "screens/records_fixture.h"
#include "screens/text_entry.h"
#include "shell/globals.h"

namespace {

// Presses each code in its own step, as a player typing would.
void type(int mode, const std::string& codes) {
    for (char c : codes) {
        Uint8 keys[KEY_COUNT] = {0};
        // The cast keeps the index from going negative where char is signed.
        keys[(unsigned char)c] = 1;
        // Cleared before each code, so that a repeated one, such as a run of backspaces, counts as
        // a new press each time and not as a held key.
        std::memset(previous_keys, 0, sizeof previous_keys);
        text_entry_keys(mode, keys);
    }
}

class TextEntryTest : public ::testing::Test {
protected:
    void SetUp() override {
        reset_globals();
        text_entry_start("");
    }
};

TEST_F(TextEntryTest, LevelCodeKeepsSixAndTheSeventhReplacesTheSixth) {
    // Six characters fill the code as "abc123"; the seventh is not refused but overwrites the last
    // place, so 3 becomes z and the length stays 6.
    type(TEXT_MODE_LEVEL_CODE, "abc123z");
    EXPECT_STREQ(text_buffer, "abc12z");
    EXPECT_EQ(text_length, 6);
}

TEST_F(TextEntryTest, AcceptedKeysDependOnTheMode) {
    type(TEXT_MODE_LEVEL_CODE, "a.b");
    EXPECT_STREQ(text_buffer, "ab");
    text_entry_start("");
    type(TEXT_MODE_REPLAY_NAME, "a.b");
    EXPECT_STREQ(text_buffer, "a.b");
    // Upper case (Shift's own code 304), cursor keys and Return add nothing.
    Uint8 keys[KEY_COUNT] = {0};
    keys[304] = keys[273] = keys[13] = keys['A'] = 1;
    // With no key held over, the four keys count as new presses, so the unchanged text shows that
    // their codes are refused.
    std::memset(previous_keys, 0, sizeof previous_keys);
    text_entry_keys(TEXT_MODE_REPLAY_NAME, keys);
    EXPECT_STREQ(text_buffer, "a.b");
}

TEST_F(TextEntryTest, KeysOfOneStepAreTakenInCodeOrderAndHeldKeysOnce) {
    Uint8 keys[KEY_COUNT] = {0};
    // The order of setting does not matter: '1' is 49, 'a' is 97 and 'z' is 122, so taking them by
    // rising code gives "1az".
    keys['z'] = keys['1'] = keys['a'] = 1;
    std::memset(previous_keys, 0, sizeof previous_keys);
    text_entry_keys(TEXT_MODE_LEVEL_CODE, keys);
    EXPECT_STREQ(text_buffer, "1az");
    // The test itself records the keys as held here, so the second call finds no new press and the
    // text does not grow.
    std::memcpy(previous_keys, keys, sizeof previous_keys);
    text_entry_keys(TEXT_MODE_LEVEL_CODE, keys);
    EXPECT_STREQ(text_buffer, "1az");
}

TEST_F(TextEntryTest, BackspaceRemovesTheLastCharacterAndStopsAtEmpty) {
    // Two characters meet three backspaces: the third finds nothing to remove and must leave the
    // length at 0, not -1.
    type(TEXT_MODE_LEVEL_CODE, "ab\b\b\b");
    EXPECT_STREQ(text_buffer, "");
    EXPECT_EQ(text_length, 0);
    type(TEXT_MODE_LEVEL_CODE, "c");
    EXPECT_STREQ(text_buffer, "c");
}

TEST_F(TextEntryTest, LongListedNameIsCutToTheBuffer) {
    std::string name(200, 'q');
    text_entry_start(name.c_str());
    // 79 characters are still above the typing limit of 32, which applies to typed characters and
    // not to the starting text.
    EXPECT_EQ(text_length, 79);
    EXPECT_EQ(std::string(text_buffer), name.substr(0, 79));
    // Over the limit of 32 a typed character lands at the 32nd place.
    type(TEXT_MODE_REPLAY_NAME, "x");
    EXPECT_EQ(text_length, 32);
    EXPECT_EQ(std::string(text_buffer), std::string(31, 'q') + "x");
}

TEST(ReplayNameSuffix, EndsEveryNameInRpl) {
    // The text is cut at its first dot before .rpl is added: "a.b.c" leaves "a", and an empty text
    // leaves just the ending.
    const struct {
        const char* typed;
        const char* name;
    } cases[] = {
        {"abc", "abc.rpl"}, {"abc.x", "abc.rpl"}, {"a.b.c", "a.rpl"},
        {"", ".rpl"},       {"abc.", "abc.rpl"},  {"abc.rplrpl", "abc.rpl"},
    };
    for (const auto& c : cases) EXPECT_EQ(replay_name_with_suffix(c.typed), c.name) << c.typed;
    // The longest text the buffer can hold still gets its whole ending.
    std::string full(79, 'n');
    EXPECT_EQ(replay_name_with_suffix(full.c_str()), full + ".rpl");
}

TEST(LevelForCode, TheLastMatchingLevelCounts) {
    reset_globals();
    level_count = 6;
    // "twin" stands at indexes 3 and 4, and the search must answer 4.
    const char* codes[] = {"first", "sec0nd", "third", "twin", "twin", "six"};
    for (int i = 0; i < 6; i++) level_code[i] = codes[i];
    EXPECT_EQ(level_for_code("third"), 2);
    EXPECT_EQ(level_for_code("twin"), 4);
    EXPECT_EQ(level_for_code("first"), 0);
    EXPECT_EQ(level_for_code(""), 0);
    // 0 is the answer for no match as well as for the first level, so a caller cannot tell the two
    // apart.
    EXPECT_EQ(level_for_code("nomatch"), 0);
    // Levels past the pack's count are not looked at.
    level_count = 2;
    // "six" is still stored at index 5, but a count of 2 limits the search to indexes 0 and 1.
    EXPECT_EQ(level_for_code("six"), 0);
    level_count = -1;
}

}  // namespace

namespace {

class EnterTextScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // Set after the base SetUp, so that these values are the ones the test starts with.
        screen_state = STATE_ENTERTEXT;
        screen_timer = 0;
    }
    void TearDown() override {
        replay_list.clear();
        ScreenTest::TearDown();
    }
    void type_keys(const std::string& codes) {
        for (char c : codes) press((unsigned char)c);
    }
    // The browser's list with these names, the first one selected.
    void list(std::initializer_list<const char*> names) {
        replay_list.clear();
        for (const char* n : names) {
            // Each file contains its own name, so that after a rename the content tells which
            // replay it was.
            write_text_file(std::string("replays/") + n, n);
            char* copy = new char[std::strlen(n) + 1];
            std::strcpy(copy, n);
            replay_list.add(copy);
        }
        replay_list_selected = 0;
    }
};

TEST_F(EnterTextScreenTest, CodeOfALaterLevelStartsANewGameThere) {
    level_count = 6;
    for (int i = 0; i < 6; i++) level_code[i] = "lvl" + std::to_string(i + 1);
    // A number other than 0 lets the later check show that the new game sets it back.
    replay_number = 7;
    for (const char* name : {"replays/replay000.rpl", "replays/replay999.rpl", "replays/replay1000.rpl",
                             "replays/mine.rpl"})
        write_text_file(name, "x");
    screen_choice = TEXT_MODE_LEVEL_CODE;
    text_entry_start("");
    type_keys("lvl5");
    step({13});
    EXPECT_EQ(screen_state, STATE_CHOOSESHIP);
    EXPECT_EQ(screen_timer, 0);
    EXPECT_EQ(current_level, 4);
    EXPECT_EQ(replay_number, 0);
    // Numbered replays with three digits are cleared for the new game; four digits or a name of
    // the player's own keep a file.
    EXPECT_FALSE(file_exists("replays/replay000.rpl"));
    EXPECT_FALSE(file_exists("replays/replay999.rpl"));
    EXPECT_TRUE(file_exists("replays/replay1000.rpl"));
    EXPECT_TRUE(file_exists("replays/mine.rpl"));
}

TEST_F(EnterTextScreenTest, FirstLevelOrUnknownCodeLeadsBackToTheMenu) {
    // level_for_code gives 0 for the first level and for no match alike, so these texts share one
    // way out.
    for (const char* code : {"code1", "nope", ""}) {
        screen_state = STATE_ENTERTEXT;
        screen_timer = 0;
        screen_choice = TEXT_MODE_LEVEL_CODE;
        // The level must drop from 2 to 0, while the replay number and the file stay: no new game
        // has begun.
        current_level = 2;
        replay_number = 3;
        write_text_file("replays/replay000.rpl", "x");
        text_entry_start("");
        // An idle step lets go of the Return from the previous pass; with the empty code no other
        // key would come between the two.
        step();
        type_keys(code);
        step({13});
        EXPECT_EQ(screen_state, STATE_MAINMENU) << code;
        EXPECT_EQ(current_level, 0) << code;
        EXPECT_EQ(replay_number, 3) << code;
        EXPECT_TRUE(file_exists("replays/replay000.rpl")) << code;
    }
}

TEST_F(EnterTextScreenTest, RenameGivesTheSelectedReplayItsNewName) {
    list({"replay003.rpl"});
    screen_choice = TEXT_MODE_REPLAY_NAME;
    text_entry_start("replay003.rpl");
    // "replay003.rpl" has 13 characters, so this empties the text the entry started with.
    for (int i = 0; i < 13; i++) press(SDLK_BACKSPACE);
    // The typed ending is dropped at the dot, so "best.try" becomes best.rpl.
    type_keys("best.try");
    step({13});
    EXPECT_EQ(screen_state, STATE_REPLAYBROWSER);
    EXPECT_FALSE(file_exists("replays/replay003.rpl"));
    EXPECT_EQ(read_text_file("replays/best.rpl"), "replay003.rpl");
}

TEST_F(EnterTextScreenTest, RenameOntoAnExistingNameChangesNothing) {
    list({"replay000.rpl", "replay001.rpl"});
    screen_choice = TEXT_MODE_REPLAY_NAME;
    text_entry_start("replay000.rpl");
    // Five backspaces take off ".rpl" and the last 0, leaving "replay00".
    for (int i = 0; i < 5; i++) press(SDLK_BACKSPACE);
    type_keys("1");  // "replay001", the name of the other replay
    step({13});
    EXPECT_EQ(screen_state, STATE_REPLAYBROWSER);
    EXPECT_EQ(read_text_file("replays/replay000.rpl"), "replay000.rpl");
    EXPECT_EQ(read_text_file("replays/replay001.rpl"), "replay001.rpl");
}

TEST_F(EnterTextScreenTest, LongNameIsRenamedFromItsFullListedName) {
    // The entry holds just the first 79 of these 104 characters, so the old file can be found only
    // through the name in the list. Return alone then renames it to the cut text plus .rpl.
    std::string long_name = std::string(100, 'l') + ".rpl";
    list({long_name.c_str()});
    screen_choice = TEXT_MODE_REPLAY_NAME;
    text_entry_start(long_name.c_str());
    step({13});
    EXPECT_FALSE(file_exists("replays/" + long_name));
    EXPECT_TRUE(file_exists("replays/" + std::string(79, 'l') + ".rpl"));
}

}  // namespace

namespace {

class EntryBackdropTest : public EnterTextScreenTest, public ::testing::WithParamInterface<int> {};

// Both prompts stand over the title picture at half brightness once it has
// faded in, and the texts stay white where they always were.
TEST_P(EntryBackdropTest, PictureIsDimmedBehindFullBrightTexts) {
    screen_choice = GetParam();
    run_until_timer(40);
    SDL_Surface* title = IMG_Load("graphics/tittle.pcx");
    ASSERT_NE(title, nullptr);
    // Converted to the screen's format, so that both surfaces can be read with the same pixel
    // access below.
    SDL_Surface* expect = SDL_ConvertSurface(title, surface->format, SDL_SWSURFACE);
    ASSERT_NE(expect, nullptr);
    int brightest = 0, off = 0;
    // Rows from 70 down lie below the prompt and the top of the box, so their white does not count
    // as a wrong pixel.
    for (int y = 70; y < 240; y++)
        for (int x = 0; x < 320; x++) {
            Uint8 r, g, b, pr, pg, pb;
            // The pitch is in bytes, so the row is found through a Uint8 pointer before the cast
            // to 32-bit pixels.
            SDL_GetRGB(((Uint32*)((Uint8*)surface->pixels + y * surface->pitch))[x], surface->format, &r, &g, &b);
            SDL_GetRGB(((Uint32*)((Uint8*)expect->pixels + y * expect->pitch))[x], expect->format, &pr, &pg, &pb);
            brightest = std::max(brightest, (int)std::max({pr, pg, pb}));
            // One step of tolerance allows for rounding: a picture value of 201 halves to 100, and
            // 99 to 101 pass.
            if (std::abs(r - pr / 2) > 1 || std::abs(g - pg / 2) > 1 || std::abs(b - pb / 2) > 1) off++;
        }
    EXPECT_GT(brightest, 160);  // the picture is bright there: the test means something
    EXPECT_EQ(off, 0);
    // The prompt at (160, 40) and the box outline at y 52 keep full white.
    int white_prompt = 0, white_box = 0;
    for (int x = 0; x < 320; x++) {
        for (int y = 40; y < 49; y++) white_prompt += (((Uint32*)((Uint8*)surface->pixels + y * surface->pitch))[x] & 0xFFFFFF) == 0xFFFFFF;
        white_box += (((Uint32*)((Uint8*)surface->pixels + 52 * surface->pitch))[x] & 0xFFFFFF) == 0xFFFFFF;
    }
    EXPECT_GT(white_prompt, 30);
    // The box grows with the mode's limit: 6 characters ask for at least 46 white pixels, 32
    // characters for 202.
    EXPECT_GE(white_box, 6 * text_entry_max_length(screen_choice) + 10);
    SDL_FreeSurface(expect);
    SDL_FreeSurface(title);
}

INSTANTIATE_TEST_SUITE_P(Modes, EntryBackdropTest, ::testing::Values(TEXT_MODE_LEVEL_CODE, TEXT_MODE_REPLAY_NAME));

}  // namespace
