#include <gtest/gtest.h>

#include "util/list.h"

TEST(ListTest, ExtractFirstOnEmptyReturnsNull) {
    List<int> list;
    EXPECT_EQ(list.extract_first(), nullptr);
    EXPECT_TRUE(list.is_empty());
}
