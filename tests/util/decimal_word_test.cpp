// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>

#include "util/decimal_word.h"

namespace {

// Runs each word through the same inclusive range, -100 to 100, and checks both the return value
// and what is left in out. The sign mode matters for plus as well as minus: "+5" is refused under
// NONE, while "+100" is read under ALLOWED.
TEST(DecimalWord, TakesAWholePlainDecimalWordWithinItsRange) {
    struct Case {
        const char* word;
        DecimalSign sign;
        bool read;
        int value;
    };
    const Case cases[] = {
        {"42", DecimalSign::ALLOWED, true, 42},
        {"007", DecimalSign::NONE, true, 7},  // decimal, never octal
        {"-100", DecimalSign::ALLOWED, true, -100},
        {"+100", DecimalSign::ALLOWED, true, 100},
        {"-5", DecimalSign::NONE, false, 0},
        {"+5", DecimalSign::NONE, false, 0},
        {"", DecimalSign::ALLOWED, false, 0},
        {"-", DecimalSign::ALLOWED, false, 0},
        {"4x", DecimalSign::ALLOWED, false, 0},
        {" 4", DecimalSign::ALLOWED, false, 0},
        {"4 ", DecimalSign::ALLOWED, false, 0},
        {"0x10", DecimalSign::ALLOWED, false, 0},
        {"101", DecimalSign::ALLOWED, false, 0},   // above the range
        {"-101", DecimalSign::ALLOWED, false, 0},  // below it
        {"100", DecimalSign::ALLOWED, true, 100},
        {"9999999999999999999999", DecimalSign::ALLOWED, false, 0},
    };
    for (const Case& c : cases) {
        // Lies outside the accepted range, so no successful read could produce it and a write on
        // failure is noticed.
        int out = 12345;
        EXPECT_EQ(decimal_word(c.word, -100, 100, out, c.sign), c.read) << "'" << c.word << "'";
        EXPECT_EQ(out, c.read ? c.value : 12345) << "'" << c.word << "'";  // untouched on failure
    }
    // Eighteen nines overflow a 32-bit int but fit a long long, and the word equals the upper
    // limit, which is therefore inclusive here too.
    long long big = 0;
    EXPECT_TRUE(decimal_word("999999999999999999", 0LL, 999999999999999999LL, big));
    EXPECT_EQ(big, 999999999999999999LL);
}

}  // namespace
