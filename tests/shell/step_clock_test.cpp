#include <gtest/gtest.h>

#include <vector>

#include "shell/step_clock.h"

namespace {

// Polls the grid once per millisecond from first to last and returns the
// clock readings at which a step ran.
std::vector<Uint32> steps_between(Uint32 step_time, Uint32 first, Uint32 last) {
    std::vector<Uint32> at;
    for (Uint32 now = first; now <= last; now++)
        if (step_clock_due(now, step_time)) at.push_back(now);
    return at;
}

TEST(StepClockTest, CatchesUpOneStepPerIterationThenFollowsTheGrid) {
    // Nothing ran until 42: two steps back to back, then the grid at 54.
    EXPECT_EQ(steps_between(0, 42, 60), (std::vector<Uint32>{42, 43, 54}));
}

TEST(StepClockTest, DropsTheBacklogWhenFarBehind) {
    EXPECT_EQ(steps_between(0, 100, 140), (std::vector<Uint32>{100, 118, 136}));
}

TEST(StepClockTest, NoStepBeforeEighteenMilliseconds) {
    Uint32 step_time = 1000;
    EXPECT_FALSE(step_clock_due(1017, step_time));
    EXPECT_EQ(step_time, 1000u);
    EXPECT_TRUE(step_clock_due(1018, step_time));
    EXPECT_EQ(step_time, 1018u);
}

TEST(StepClockTest, ClockRestartedByADisplayChangeDoesNotStall) {
    Uint32 step_time = 50000;
    EXPECT_TRUE(step_clock_due(3, step_time));
    EXPECT_EQ(step_time, 3u);
    EXPECT_EQ(steps_between(step_time, 4, 40), (std::vector<Uint32>{21, 39}));
}

}  // namespace
