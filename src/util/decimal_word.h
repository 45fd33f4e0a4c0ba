// SPDX-License-Identifier: GPL-3.0-or-later
// Numbers in the tools' own inputs (level and art sources, demo scripts,
// command lines): a whole word in plain decimal, unlike the game's files,
// which read "%i" (util/int_scan.h).
#pragma once

#include <string>

enum class DecimalSign {
    ALLOWED,  // an optional '+' or '-' first
    NONE,     // digits only
};

// True when word is, from its first byte to its last, an optional sign (if
// allowed) and 1 to 18 decimal digits, with a value within low..high; out
// is then set, and left alone otherwise.
bool decimal_word(const std::string& word, long long low, long long high, long long& out,
                  DecimalSign sign = DecimalSign::ALLOWED);
bool decimal_word(const std::string& word, int low, int high, int& out,
                  DecimalSign sign = DecimalSign::ALLOWED);
