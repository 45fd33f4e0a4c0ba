// SPDX-License-Identifier: GPL-3.0-or-later
// The lead search against intercepts worked out here in double precision.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "enemies/enemy.h"
#include "enemies/turret_arc.h"

namespace {

// Direction (radians, screen sense) in which a bullet at 1 pixel a frame
// from the origin meets a ship starting at (dx, dy) and moving with (i, j)
// pixels a frame: the positive root of |p + v t| = t.
double intercept_angle(double dx, double dy, double i, double j) {
    double a = i * i + j * j - 1.0;
    double b = 2.0 * (dx * i + dy * j);
    double c = dx * dx + dy * dy;
    double t;
    if (std::fabs(a) < 1e-12) {
        t = -c / b;
    } else {
        double root = std::sqrt(b * b - 4.0 * a * c);
        double t1 = (-b - root) / (2.0 * a);
        double t2 = (-b + root) / (2.0 * a);
        t = (t1 > 0 && (t2 <= 0 || t1 < t2)) ? t1 : t2;
    }
    return std::atan2(dy + j * t, dx + i * t);
}

// The same direction brought into [from, from + 2 pi).
double into_range(double a, double from) {
    while (a < from) a += 2.0 * M_PI;
    while (a >= from + 2.0 * M_PI) a -= 2.0 * M_PI;
    return a;
}

// The search step by step, every sine and cosine worked out on the way.
float search_step_by_step(int dx, int dy, int ship_vx, int ship_vy, float from, float to) {
    const float i = (float)ship_vx / 512.0f;
    const float j = (float)ship_vy / 512.0f;
    float best = 10000.0f;
    float g = 0.0f;
    for (float k = from; k < to; k = (float)(k + 0.02)) {
        const float c = (float)std::cos((double)k);
        const float s = (float)std::sin((double)k);
        const float q = j * c - i * s;
        float score = 10000.0f;
        if (q != 0.0f) {
            const float a = ((float)dx * s - (float)dy * c) / q;
            const float b = ((float)dx * j - (float)dy * i) / q;
            if (b > 0.0f) score = std::fabs(a - b);
        }
        if (score < best) {
            best = score;
            g = k;
        }
    }
    return g;
}

}  // namespace

TEST(EnemyLeadSearch, KeptSweepsGiveTheStepByStepAnswerToTheBit) {
    // Replays need the very same float: the sines and cosines kept per range
    // must not change a single answer, for the ranges in use, for more
    // ranges than are kept, and for a range too long to keep.
    std::vector<AngleRange> ranges;
    for (int d = 0; d < 4; d++) ranges.push_back(turret_search_range(d));
    ranges.push_back(FLOOR_SEARCH_RANGE);
    for (int n = 0; n < 20; n++) ranges.push_back({0.1f * n - 1.0f, 0.1f * n + 0.7f});
    ranges.push_back({0.0f, 100.0f});
    unsigned lcg = 99;
    auto next = [&lcg](int n) {
        lcg = lcg * 1103515245u + 12345u;
        return (int)((lcg >> 8) % (unsigned)n);
    };
    int differ_from_zero = 0;
    // Near and across the widest maps, at rest on one axis or both, at the
    // speed limit: directions four at a time must score as one at a time.
    const int speeds[] = {0, 1, -1, 2048, -2048};
    for (int round = 0; round < 5; round++)
        for (const AngleRange& r : ranges)
            for (int n = 0; n < 40; n++) {
                int reach = round < 3 ? 200 : 16000;
                int dx = next(2 * reach + 1) - reach, dy = next(2 * reach + 1) - reach;
                int vx = next(2049) - 1024, vy = next(2049) - 1024;
                if (round == 4) {
                    vx = speeds[next(5)];
                    vy = speeds[next(5)];
                }
                float expected = search_step_by_step(dx, dy, vx, vy, r.from, r.to);
                float found = lead_angle_search(dx, dy, vx, vy, r.from, r.to);
                ASSERT_EQ(std::memcmp(&found, &expected, sizeof found), 0)
                    << "range " << r.from << ".." << r.to << " ship " << dx << "," << dy << " "
                    << vx << "," << vy;
                differ_from_zero += found != 0.0f;
            }
    EXPECT_GT(differ_from_zero, 1000);
}

TEST(EnemyLeadSearch, FindsTheInterceptWithinOneStep) {
    struct Case {
        int direction;  // whose search range
        int dx, dy;     // pixels
        int vx, vy;     // 1/512 pixel per frame
    };
    const Case cases[] = {
        {0, -100, -100, 256, 0},   // crossing left to right above a floor turret
        {0, 120, -60, -384, 0},    // crossing right to left
        {0, 40, -150, 0, 200},     // dropping toward it
        {1, -80, 90, 300, -100},   // passing under a ceiling turret
        {2, 150, -40, 0, 400},     // falling past a left-wall turret
        {3, -120, 30, 128, -384},  // rising past a right-wall turret
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "direction " << c.direction << " ship (" << c.dx << ", "
                                        << c.dy << ") speed (" << c.vx << ", " << c.vy << ")");
        AngleRange range = turret_search_range(c.direction);
        double expected =
            into_range(intercept_angle(c.dx, c.dy, c.vx / 512.0, c.vy / 512.0), range.from);
        ASSERT_LT(expected, range.to);  // the case has its answer inside the arc
        float found = lead_angle_search(c.dx, c.dy, c.vx, c.vy, range.from, range.to);
        EXPECT_NEAR(found, expected, 0.02);
        EXPECT_GE(found, range.from);
    }
}

TEST(EnemyLeadSearch, NoDirectionReachingTheShipsPathGivesZero) {
    const AngleRange floor = turret_search_range(0);
    // The path lies wholly below a turret that can only look up.
    EXPECT_EQ(lead_angle_search(50, 50, 512, 0, floor.from, floor.to), 0.0f);
    // A path through the turret itself: no direction meets it ahead.
    const AngleRange wall = turret_search_range(2);
    EXPECT_EQ(lead_angle_search(100, 0, 1024, 0, wall.from, wall.to), 0.0f);
    // An empty range searches nothing.
    EXPECT_EQ(lead_angle_search(-100, -100, 256, 0, 4.0f, 4.0f), 0.0f);
}
