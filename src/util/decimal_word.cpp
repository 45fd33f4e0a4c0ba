// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/decimal_word.h"

// Parses a whole word into a local value and assigns out only after the syntax and range checks
// pass; the int overload delegates to the long long one.
bool decimal_word(const std::string& word, long long low, long long high, long long& out, DecimalSign sign) {
    size_t i = 0;
    bool negative = false;
    if (sign == DecimalSign::ALLOWED && !word.empty() && (word[0] == '+' || word[0] == '-')) {
        negative = word[0] == '-';
        i = 1;
    }
    size_t digits = word.size() - i;
    // Eighteen digits stay below 10^18, so the loop cannot overflow a long long.
    if (digits == 0 || digits > 18) return false;
    long long value = 0;
    for (; i < word.size(); i++) {
        if (word[i] < '0' || word[i] > '9') return false;
        value = value * 10 + (word[i] - '0');
    }
    if (negative) value = -value;
    if (value < low || value > high) return false;
    out = value;
    return true;
}

bool decimal_word(const std::string& word, int low, int high, int& out, DecimalSign sign) {
    long long value;
    if (!decimal_word(word, (long long)low, (long long)high, value, sign)) return false;
    // The int bounds already passed make this cast lossless.
    out = (int)value;
    return true;
}
