// Play times are counted in 18 ms steps and shown as minutes, seconds and
// hundredths.
#pragma once

#include <string>

// "%.2i:%.2i'%.2i" of frames; minutes above 99 take more digits.
std::string format_replay_time(int frames);
