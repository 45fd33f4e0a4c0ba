// SPDX-License-Identifier: GPL-3.0-or-later
// Reading integers from the game's text files the way "%i" does: white space
// skipped, optional sign, 0x for hexadecimal, a leading 0 for octal ("010" is
// 8, and "08" reads as 0 followed by 8). One reader, scan_int, with two rules
// for what "%i" leaves undefined or does differently on a stream:
//
// - IntRule::EXACT (configuration, level packs): a value that does not fit
//   an int is a failure; "0x" not followed by a hex digit is the number 0,
//   and the "x" is left for the next read.
// - IntRule::SATURATING (map files): a number of any length is read, its
//   magnitude kept at INT_SCAN_HUGE at the most, for the caller's range
//   checks; "0x" is taken as a prefix even when no hex digit follows (the
//   number is then 0), as a stream reader with one character of look-ahead
//   does.
#pragma once

#include <climits>
#include <cstddef>
#include <cstdio>
#include <string>

enum class IntRule { EXACT, SATURATING };

// Magnitude that stands for "any larger number" under IntRule::SATURATING.
constexpr long long INT_SCAN_HUGE = 1LL << 40;

namespace int_scan_detail {
inline int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}
inline bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
}  // namespace int_scan_detail

// Reads one number from in, which offers int peek(size_t ahead) (EOF past
// the end; ahead up to 2) and void skip(size_t count). False when no number
// stands there or (EXACT) it does not fit an int; what was read up to the
// fault is consumed, so callers that retry keep their own position.
template <class Source>
bool scan_int(Source& in, IntRule rule, long long& out) {
    using int_scan_detail::digit_value;
    while (int_scan_detail::is_space(in.peek(0))) in.skip(1);
    bool negative = false;
    if (in.peek(0) == '+' || in.peek(0) == '-') {
        negative = in.peek(0) == '-';
        in.skip(1);
    }
    int base = 10;
    bool any_digit = false;
    if (in.peek(0) == '0') {
        bool x = in.peek(1) == 'x' || in.peek(1) == 'X';
        if (x && (rule == IntRule::SATURATING || digit_value(in.peek(2)) < 16)) {
            base = 16;
            any_digit = true;  // the 0 of the prefix
            in.skip(2);
        } else {
            base = 8;
        }
    }
    long long value = 0;
    while (digit_value(in.peek(0)) < base) {
        any_digit = true;
        value = value * base + digit_value(in.peek(0));
        if (rule == IntRule::EXACT && value > (long long)INT_MAX + 1) return false;
        if (value > INT_SCAN_HUGE) value = INT_SCAN_HUGE;
        in.skip(1);
    }
    if (!any_digit) return false;
    if (negative) value = -value;
    if (rule == IntRule::EXACT && (value > INT_MAX || value < INT_MIN)) return false;
    out = value;
    return true;
}

class IntScanner {
public:
    explicit IntScanner(const std::string& text) : text_(text) {}

    // Reads the next integer (IntRule::EXACT); false (position unchanged)
    // when none can be read or it does not fit an int.
    bool next(int& out);
    // Reads the next white-space separated word of at most max_len bytes.
    bool next_word(std::string& out, size_t max_len = 255);
    // True when only white space remains.
    bool at_end();

    size_t position() const { return pos_; }
    void set_position(size_t p) { pos_ = p; }
    const std::string& text() const { return text_; }

private:
    void skip_space();
    std::string text_;
    size_t pos_ = 0;
};
