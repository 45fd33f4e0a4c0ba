/*
 * Turns a step count into clock text: 4000 steps of 18 ms are 72 s, giving 01:12'00.
 */
#include "replay/replay_time.h"

#include <cstdio>

#include "util/units.h"

std::string format_replay_time(int frames) {
    long hundredths = (long)steps_to_hundredths(frames);
    long seconds = hundredths / 100;
    char text[64];
    std::snprintf(text, sizeof text, "%.2li:%.2li'%.2li", seconds / 60, seconds % 60,
                  hundredths % 100);
    return text;
}
