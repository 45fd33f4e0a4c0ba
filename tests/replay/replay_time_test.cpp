// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "replay/replay_time.h"

namespace {

// A step lasts 18 ms and the time is cut, not rounded: 55 steps are 990 ms, shown as 99
// hundredths, and 56 are 1008 ms, shown as one second flat.
TEST(ReplayTime, FramesBecomeMinutesSecondsAndHundredths) {
    const struct {
        int frames;
        const char* text;
    } cases[] = {
        {0, "00:00'00"},          {1, "00:00'01"},  // 1.8 hundredths, truncated
        {55, "00:00'99"},         {56, "00:01'00"},  {3333, "00:59'99"},
        {3334, "01:00'01"},       {200000, "60:00'00"},
        {6000000, "1800:00'00"},  // long plays print more minute digits
    };
    for (const auto& c : cases) EXPECT_EQ(format_replay_time(c.frames), c.text) << c.frames;
}

}  // namespace
