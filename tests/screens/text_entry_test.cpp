#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "packs/pack.h"
#include "screens/text_entry.h"
#include "shell/globals.h"

namespace {

// Presses each code in its own step, as a player typing would.
void type(int mode, const std::string& codes) {
    for (char c : codes) {
        Uint8 keys[KEY_COUNT] = {0};
        keys[(unsigned char)c] = 1;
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
    std::memset(previous_keys, 0, sizeof previous_keys);
    text_entry_keys(TEXT_MODE_REPLAY_NAME, keys);
    EXPECT_STREQ(text_buffer, "a.b");
}

TEST_F(TextEntryTest, KeysOfOneStepAreTakenInCodeOrderAndHeldKeysOnce) {
    Uint8 keys[KEY_COUNT] = {0};
    keys['z'] = keys['1'] = keys['a'] = 1;
    std::memset(previous_keys, 0, sizeof previous_keys);
    text_entry_keys(TEXT_MODE_LEVEL_CODE, keys);
    EXPECT_STREQ(text_buffer, "1az");
    std::memcpy(previous_keys, keys, sizeof previous_keys);
    text_entry_keys(TEXT_MODE_LEVEL_CODE, keys);
    EXPECT_STREQ(text_buffer, "1az");
}

TEST_F(TextEntryTest, BackspaceRemovesTheLastCharacterAndStopsAtEmpty) {
    type(TEXT_MODE_LEVEL_CODE, "ab\b\b\b");
    EXPECT_STREQ(text_buffer, "");
    EXPECT_EQ(text_length, 0);
    type(TEXT_MODE_LEVEL_CODE, "c");
    EXPECT_STREQ(text_buffer, "c");
}

TEST_F(TextEntryTest, LongListedNameIsCutToTheBuffer) {
    std::string name(200, 'q');
    text_entry_start(name.c_str());
    EXPECT_EQ(text_length, 79);
    EXPECT_EQ(std::string(text_buffer), name.substr(0, 79));
    // Over the limit of 32 a typed character lands at the 32nd place.
    type(TEXT_MODE_REPLAY_NAME, "x");
    EXPECT_EQ(text_length, 32);
    EXPECT_EQ(std::string(text_buffer), std::string(31, 'q') + "x");
}

TEST(ReplayNameSuffix, EndsEveryNameInRpl) {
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
    const char* codes[] = {"first", "sec0nd", "third", "twin", "twin", "six"};
    for (int i = 0; i < 6; i++) level_code[i] = codes[i];
    EXPECT_EQ(level_for_code("third"), 2);
    EXPECT_EQ(level_for_code("twin"), 4);
    EXPECT_EQ(level_for_code("first"), 0);
    EXPECT_EQ(level_for_code(""), 0);
    EXPECT_EQ(level_for_code("nomatch"), 0);
    // Levels past the pack's count are not looked at.
    level_count = 2;
    EXPECT_EQ(level_for_code("six"), 0);
    level_count = -1;
}

}  // namespace
