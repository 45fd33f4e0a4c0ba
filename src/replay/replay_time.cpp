#include "replay/replay_time.h"

#include <cstdio>

std::string format_replay_time(int frames) {
    // In long arithmetic so that no frame count can overflow the product.
    long hundredths = (long)frames * 18 / 10;
    long seconds = hundredths / 100;
    char text[64];
    std::snprintf(text, sizeof text, "%.2li:%.2li'%.2li", seconds / 60, seconds % 60,
                  hundredths % 100);
    return text;
}
