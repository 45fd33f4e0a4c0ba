// SPDX-License-Identifier: GPL-3.0-or-later
#include "world/number_reader.h"

bool NumberReader::read(long long& out) {
    if (failed) return false;
    if (!scan_int(in, IntRule::SATURATING, out)) {
        failed = true;
        return false;
    }
    return true;
}

bool NumberReader::read_clamped(int& out, int lo, int hi) {
    long long v;
    if (!read(v)) return false;
    // With lo 0 and hi 9, a read 12 becomes 9; limiting the long long first keeps the cast to int
    // from cutting bits.
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    out = (int)v;
    return true;
}
