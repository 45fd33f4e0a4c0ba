// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "screens/instructions_text.h"

namespace {

// Checks the instruction pages first as a table of text lines and rows, then as a screen driven by
// key presses. The screen tests follow one timer with 64 counts to a page: it rises to 32, waits
// there for a press of space, then runs through the fade-out to the next multiple of 64. The
// fixture sets that timer to 0 before each of them, so page and phase can be read from it.
TEST(InstructionPages, OwnTextsFitTheScreenInUpperCase) {
    // The story (page 1) and the credits (page 5) are worded by the game.
    for (int p : {0, 4}) {
        const InstructionPage& page = instruction_pages[p];
        for (int i = 0; i < page.count; i++) {
            const char* text = page.lines[i].text;
            EXPECT_LE((int)std::strlen(text), INSTRUCTION_LINE_MAX) << text;
            for (const char* c = text; *c; c++) EXPECT_FALSE(std::islower((unsigned char)*c)) << text;
        }
    }
}

TEST(InstructionPages, LinesStandAtTheirFixedRows) {
    const int story_rows[] = {10, 30, 40, 50, 60, 70, 90, 100, 110, 120, 130, 140, 160, 170};
    // The loop below relies on this count, so a mismatch ends the test before any row is read.
    ASSERT_EQ(instruction_pages[0].count, 14);
    for (int i = 0; i < 14; i++) EXPECT_EQ(instruction_pages[0].lines[i].y, story_rows[i]);
    const int credit_rows[] = {10, 30, 40, 50, 100, 110, 120};
    ASSERT_EQ(instruction_pages[4].count, 7);
    for (int i = 0; i < 7; i++) EXPECT_EQ(instruction_pages[4].lines[i].y, credit_rows[i]);
    EXPECT_STREQ(instruction_pages[4].lines[6].text, "         SEE README FILE FOR MORE INFO");
    for (const InstructionPage& page : instruction_pages)
        EXPECT_STREQ(page.lines[0].text, "              ZIRUV VEXORB 2 V1.5");
}

TEST(InstructionPages, FixedTextsKeepTheirTrailingSpaces) {
    EXPECT_STREQ(instruction_pages[2].lines[7].text, "   BLUE. ");
    EXPECT_EQ(instruction_pages[2].lines[7].y, 100);
    EXPECT_STREQ(instruction_pages[3].lines[7].text, " - YOUR THRUSTER AND WEAPONS USE FUEL, YOU MUST ");
    EXPECT_EQ(instruction_pages[1].count, 14);
    EXPECT_EQ(instruction_pages[2].count, 14);
    EXPECT_EQ(instruction_pages[3].count, 12);
}

}  // namespace

#include "screens/records_fixture.h"

namespace {

class InstructionsScreenTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        screen_state = STATE_INSTRUCTIONS;
        screen_timer = 0;
    }
};

TEST_F(InstructionsScreenTest, FivePressesAtRestLeadBackAndPressesDuringFadesAreIgnored) {
    int steps = 0;
    for (int page = 0; page < 5; page++) {
        // Fire pressed on every other step of the fade-in and the wait.
        while (screen_timer % 64 < 31) {
            step(steps % 2 == 0 ? std::initializer_list<int>{32} : std::initializer_list<int>{});
            steps++;
        }
        // The loop can end with the key down, on the first page at step 30, so this empty step
        // releases it before the press that should count.
        step();
        ASSERT_EQ(screen_timer, 64 * page + 32) << page;
        // Escape and other keys do nothing at rest.
        press(27);
        press('q');
        ASSERT_EQ(screen_timer, 64 * page + 32) << page;
        step({32});
        ASSERT_EQ(screen_state, STATE_INSTRUCTIONS);
        // Pressing again during the fade-out changes nothing either.
        for (int i = 0; i < 29; i++) step(i % 2 == 0 ? std::initializer_list<int>{} : std::initializer_list<int>{32});
        // From 32 the press and 29 more steps reach 63, so the step with the press moves the timer
        // by two.
        ASSERT_EQ(screen_timer % 64, 63) << page;
        step();
        // Leaving the last page sets the timer back to 0 for the menu, which is checked after the
        // loop.
        if (page < 4) {
            ASSERT_EQ(screen_timer, 64 * (page + 1)) << page;
        }
    }
    EXPECT_EQ(screen_state, STATE_MAINMENU);
    EXPECT_EQ(screen_timer, 0);
}

TEST_F(InstructionsScreenTest, OneBlackStepBetweenTwoPages) {
    run_until_timer(32);
    step({32});
    run_until_timer(64);
    EXPECT_GT(lit_pixels(), 0);  // the last fade-out step, at 1/32
    step();
    EXPECT_EQ(lit_pixels(), 0);
    step();
    EXPECT_GT(lit_pixels(), 0);  // the second page fading in
    // One count per step: 65 was the black frame, 66 the first lit one.
    EXPECT_EQ(screen_timer, 66);
}

}  // namespace
