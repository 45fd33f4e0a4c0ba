// The clock of the play screen.
#pragma once

#include <string>

// "%.2i:%.2i" minutes and seconds of 18 ms steps; no hours, so 99:59 goes on
// to 100:00.
std::string play_clock_text(int frames);
