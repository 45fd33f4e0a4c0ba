// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "util/int_scan.h"
#include "world/number_reader.h"

namespace {

std::vector<int> read_all(const std::string& text) {
    IntScanner in(text);
    std::vector<int> out;
    int v;
    while (in.next(v)) out.push_back(v);
    return out;
}

TEST(IntScanTest, AutomaticBaseLikeTheTextFilesUse) {
    EXPECT_EQ(read_all("12 -7 +3"), (std::vector<int>{12, -7, 3}));
    EXPECT_EQ(read_all("010 0x1F 0X10 0"), (std::vector<int>{8, 31, 16, 0}));
    // An octal number stops at the first digit that is not octal.
    EXPECT_EQ(read_all("08"), (std::vector<int>{0, 8}));
    // "0x" without a hex digit is the number 0 followed by junk.
    EXPECT_EQ(read_all("0xg"), (std::vector<int>{0}));
    EXPECT_EQ(read_all(" \n\t 5\r\n6"), (std::vector<int>{5, 6}));
}

TEST(IntScanTest, FailureLeavesThePositionForTheCaller) {
    IntScanner in("  abc 5");
    int v = 99;
    EXPECT_FALSE(in.next(v));
    EXPECT_EQ(v, 99);
    std::string word;
    ASSERT_TRUE(in.next_word(word));
    EXPECT_EQ(word, "abc");
    EXPECT_TRUE(in.next(v));
    EXPECT_EQ(v, 5);
    EXPECT_TRUE(in.at_end());
}

TEST(IntScanTest, ValuesOutsideIntAreFailuresNotGarbage) {
    int v = 0;
    IntScanner max("2147483647");
    EXPECT_TRUE(max.next(v));
    EXPECT_EQ(v, INT_MAX);
    IntScanner min("-2147483648");
    EXPECT_TRUE(min.next(v));
    EXPECT_EQ(v, INT_MIN);
    IntScanner over("2147483648");
    EXPECT_FALSE(over.next(v));
    IntScanner huge("999999999999999999999999");
    EXPECT_FALSE(huge.next(v));
}

TEST(IntScanTest, WordsAreCutAtTheirWidth) {
    std::string long_word(300, 'x');
    IntScanner in(long_word + " next");
    std::string w;
    ASSERT_TRUE(in.next_word(w));
    EXPECT_EQ(w.size(), 255u);
    ASSERT_TRUE(in.next_word(w));
    EXPECT_EQ(w.size(), 45u);  // the rest of the long word reads as the next word
}

// The numbers each rule reads from a text until its first failure: the
// configuration's scanner (EXACT) and the map reader (SATURATING) agree
// everywhere but where int_scan.h says they differ.
std::vector<long long> read_exact(const std::string& text) {
    IntScanner in(text);
    std::vector<long long> got;
    int v;
    while (got.size() < 10 && in.next(v)) got.push_back(v);
    return got;
}

std::vector<long long> read_saturating(const std::string& text) {
    FILE* f = fmemopen((void*)text.data(), text.size(), "r");
    if (f == nullptr) return {};
    NumberReader reader(f);
    std::vector<long long> got;
    long long v;
    while (got.size() < 10 && reader.read(v)) got.push_back(v);
    std::fclose(f);
    return got;
}

TEST(IntScanTest, TheTwoRulesDifferOnlyInOverflowAndABareHexPrefix) {
    const long long H = INT_SCAN_HUGE;
    struct Case {
        std::string text;
        std::vector<long long> exact, saturating;
    };
    const Case cases[] = {
        {" 10\t010\n0x1F -7 +3 0XaB", {10, 8, 31, -7, 3, 171}, {10, 8, 31, -7, 3, 171}},
        {"08 -0", {0, 8, 0}, {0, 8, 0}},
        {"0x 5", {0}, {0, 5}},  // EXACT leaves the "x"; the stream took it as a prefix
        {"0xg", {0}, {0}},
        {"- 5", {}, {}},
        {"2147483647 -2147483648", {2147483647, -2147483648LL}, {2147483647, -2147483648LL}},
        {"2147483648", {}, {2147483648LL}},
        {"123456789012345678901234 -0x123456789abcdef0123", {}, {H, -H}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read_exact(c.text), c.exact) << c.text;
        EXPECT_EQ(read_saturating(c.text), c.saturating) << c.text;
    }
}

}  // namespace
