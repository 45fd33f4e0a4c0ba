// SPDX-License-Identifier: GPL-3.0-or-later
// Play times are counted in 18 ms steps and shown as minutes, seconds and
// hundredths.
#pragma once

#include <string>

// "%.2i:%.2i'%.2i" of frames; minutes above 99 take more digits.
std::string format_replay_time(int frames);

// "%.2i:%.2i" minutes and seconds of 18 ms steps, the play screen's clock; no
// hours, so 99:59 goes on to 100:00.
std::string play_clock_text(int frames);
