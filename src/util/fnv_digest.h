// SPDX-License-Identifier: GPL-3.0-or-later
// A 64-bit FNV-1a fingerprint of a run of numbers, each added as its eight
// bytes from the lowest: the same on every build and platform.
#pragma once

#include <cstdint>

struct FnvDigest {
    uint64_t h = 1469598103934665603ull;
    void add(int64_t v) {
        for (int i = 0; i < 8; i++) {
            h ^= (uint64_t)((v >> (8 * i)) & 0xFF);
            h *= 1099511628211ull;
        }
    }
};
