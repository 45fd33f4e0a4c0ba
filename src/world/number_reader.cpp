#include "world/number_reader.h"

#include <cctype>

namespace {

int digit_value(int c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

}  // namespace

bool NumberReader::read(long long& out) {
    if (failed) return false;
    int c = getc(file);
    while (c != EOF && isspace(c)) c = getc(file);
    bool negative = false;
    if (c == '+' || c == '-') {
        negative = c == '-';
        c = getc(file);
    }
    int base = 10;
    long long value = 0;
    bool any_digit = false;
    if (c == '0') {
        // Leading 0: octal, or hex after "0x". "08" reads as 0 and leaves
        // the 8 for the next number, as "%i" does.
        any_digit = true;
        base = 8;
        c = getc(file);
        if (c == 'x' || c == 'X') {
            base = 16;
            c = getc(file);
        }
    }
    while (c != EOF && digit_value(c) < base) {
        any_digit = true;
        value = value * base + digit_value(c);
        if (value > HUGE_VALUE) value = HUGE_VALUE;
        c = getc(file);
    }
    if (c != EOF) ungetc(c, file);
    if (!any_digit) {
        failed = true;
        return false;
    }
    out = negative ? -value : value;
    return true;
}

bool NumberReader::read_clamped(int& out, int lo, int hi) {
    long long v;
    if (!read(v)) return false;
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    out = (int)v;
    return true;
}
