// Reads the integers of a map file the way "%i" does (decimal, 0x hex,
// leading-0 octal), but without ever overflowing: a number too long for the
// reader is kept at a huge magnitude for the caller's range checks.
#pragma once

#include <cstdio>

class NumberReader {
public:
    // Magnitude that stands for "any larger number".
    static constexpr long long HUGE_VALUE = 1LL << 40;

    explicit NumberReader(FILE* file) : file(file) {}

    // False once a number cannot be read; every later call fails too, so a
    // damaged file is read up to its first fault and no further.
    bool read(long long& out);
    // A read number limited to lo..hi; false (out untouched) when unreadable.
    bool read_clamped(int& out, int lo, int hi);

private:
    FILE* file;
    bool failed = false;
};
