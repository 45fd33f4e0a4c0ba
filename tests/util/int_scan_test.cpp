#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "util/int_scan.h"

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

}  // namespace
