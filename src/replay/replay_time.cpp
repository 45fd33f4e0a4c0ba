// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/replay_time.h"

#include <cstdio>

#include "util/units.h"

// Turns step counts into clock text by way of hundredths of a second. 5000 steps of 18 ms are 9000
// hundredths: "01:30'00" here, and "01:30" on the play clock, which drops the odd hundredths.
std::string format_replay_time(int frames) {
    long hundredths = (long)steps_to_hundredths(frames);
    long seconds = hundredths / 100;
    char text[64];
    std::snprintf(text, sizeof text, "%.2li:%.2li'%.2li", seconds / 60, seconds % 60,
                  hundredths % 100);
    return text;
}

std::string play_clock_text(int frames) {
    long long hundredths = steps_to_hundredths(frames);
    int seconds = (int)(hundredths / 100);
    char clock[32];
    std::snprintf(clock, sizeof clock, "%.2i:%.2i", seconds / 60, seconds % 60);
    return clock;
}
