// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the integers of a map file the way "%i" does (decimal, 0x hex,
// leading-0 octal), but without ever overflowing: a number too long for the
// reader is kept at a huge magnitude for the caller's range checks
// (IntRule::SATURATING of util/int_scan.h).
#pragma once

#include <cstdio>

#include "util/int_scan.h"

class NumberReader {
public:
    // Magnitude that stands for "any larger number".
    static constexpr long long HUGE_VALUE = INT_SCAN_HUGE;

    explicit NumberReader(FILE* file) : in{file} {}

    // False once a number cannot be read; every later call fails too, so a
    // damaged file is read up to its first fault and no further.
    bool read(long long& out);
    // A read number limited to lo..hi; false (out untouched) when unreadable.
    bool read_clamped(int& out, int lo, int hi);

private:
    // The stream with the few characters of look-ahead scan_int asks for.
    struct FileSource {
        FILE* file;
        int ahead[3] = {0, 0, 0};
        size_t buffered = 0;
        int peek(size_t n) {
            while (buffered <= n) ahead[buffered++] = getc(file);
            return ahead[n];
        }
        void skip(size_t count) {
            for (size_t i = 0; i < count; i++) {
                peek(0);
                for (size_t k = 1; k < buffered; k++) ahead[k - 1] = ahead[k];
                buffered--;
            }
        }
    };
    FileSource in;
    bool failed = false;
};
