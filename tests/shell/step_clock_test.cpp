// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "shell/options.h"
#include "shell/step_clock.h"

namespace {

// Polls the grid once per millisecond from first to last and returns the
// clock readings at which a step ran.
std::vector<Uint32> steps_between(Uint32 step_time, Uint32 first, Uint32 last, Uint32 period = STEP_MS) {
    std::vector<Uint32> at;
    for (Uint32 now = first; now <= last; now++)
        if (step_clock_due(now, step_time, period)) at.push_back(now);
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

// A loop that sleeps until the next step is due, each sleep overrunning by
// up to 3 ms, and whose steps take 0..5 ms: the steps still follow the 18 ms
// grid, each no later than its slot plus the overrun, none skipped.
TEST(StepClockTest, SleepingUntilDueKeepsTheGrid) {
    Uint32 step_time = 1000, now = 1000;
    std::vector<Uint32> slots;
    unsigned seed = 7;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    while (slots.size() < 500) {
        if (step_clock_due(now, step_time)) {
            slots.push_back(step_time);
            EXPECT_LE(now - step_time, 3u + 5u + 18u) << "step " << slots.size();
            now += next(6);
        }
        Uint32 wait = step_clock_wait(now, step_time);
        EXPECT_LE(wait, STEP_MS);
        now += wait + (wait > 0 ? next(4) : 0);
    }
    for (size_t i = 1; i < slots.size(); i++) ASSERT_EQ(slots[i] - slots[i - 1], STEP_MS) << i;
    EXPECT_EQ(slots.back(), 1000u + 500u * STEP_MS);
}

// Every assist speed (100, 80, 65, 50 per cent): a grid of its own step length, kept by a loop that
// sleeps and overruns, a backlog of more than two slots dropped, and the
// wait never longer than one slot.
TEST(StepClockTest, EachAssistSpeedKeepsAGridOfItsOwnStepLength) {
    struct Case {
        int assist;
        Uint32 period;
    } cases[] = {{0, 18}, {1, 23}, {2, 28}, {3, 36}, {4, 18}, {-1, 18}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assist);
        Uint32 period = (Uint32)assist_step_ms(c.assist);
        ASSERT_EQ(period, c.period);
        // No step before the slot is over, one as it ends.
        Uint32 step_time = 1000;
        EXPECT_FALSE(step_clock_due(1000 + period - 1, step_time, period));
        EXPECT_TRUE(step_clock_due(1000 + period, step_time, period));
        EXPECT_EQ(step_time, 1000 + period);
        // Three slots late: the backlog goes, the grid restarts at now.
        EXPECT_EQ(steps_between(0, 3 * period + 5, 5 * period + 5, period),
                  (std::vector<Uint32>{3 * period + 5, 4 * period + 5, 5 * period + 5}));

        Uint32 now = 5000;
        step_time = 5000;
        unsigned seed = 11;
        std::vector<Uint32> slots;
        while (slots.size() < 200) {
            if (step_clock_due(now, step_time, period)) {
                slots.push_back(step_time);
                now += (seed = seed * 1103515245u + 12345u) >> 16 & 3;
            }
            Uint32 wait = step_clock_wait(now, step_time, period);
            ASSERT_LE(wait, period);
            now += wait + (wait > 0 ? 2 : 0);
        }
        for (size_t i = 1; i < slots.size(); i++) ASSERT_EQ(slots[i] - slots[i - 1], period) << i;
        EXPECT_EQ(slots.back(), 5000u + 200u * period);
    }
}

TEST(StepClockTest, WaitIsTheTimeLeftInTheSlot) {
    struct Case {
        Uint32 now, step_time, wait;
    } cases[] = {{1000, 1000, 18}, {1005, 1000, 13}, {1017, 1000, 1}, {1018, 1000, 0}, {1100, 1000, 0},
                 {5, 0xFFFFFFF0u, 0}, {0xFFFFFFF5u, 0xFFFFFFF0u, 13}};
    for (const Case& c : cases) EXPECT_EQ(step_clock_wait(c.now, c.step_time), c.wait) << c.now << " " << c.step_time;
}

}  // namespace
