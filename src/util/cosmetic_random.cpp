// SPDX-License-Identifier: GPL-3.0-or-later
#include "util/cosmetic_random.h"

namespace {

// Steps a 64-bit linear congruential state and scrambles the old state into each draw.
constexpr uint64_t MULTIPLIER = 6364136223846793005ull;
constexpr uint64_t INCREMENT = 1442695040888963407ull;

}  // namespace

CosmeticRandom run_random;

void CosmeticRandom::restart(uint64_t seed) {
    state_ = 0;
    next();
    state_ += seed;
    next();
}

int CosmeticRandom::next() {
    uint64_t old = state_;
    state_ = old * MULTIPLIER + INCREMENT;
    uint32_t shifted = (uint32_t)(((old >> 18) ^ old) >> 27);
    uint32_t rot = (uint32_t)(old >> 59);
    // With rot 0 the mask makes the left shift 0 instead of an undefined 32.
    uint32_t out = (shifted >> rot) | (shifted << ((32 - rot) & 31));
    return (int)(out >> 1);
}
