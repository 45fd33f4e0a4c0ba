// SPDX-License-Identifier: GPL-3.0-or-later
// Random numbers for what is only drawn: the stars, the beam's particles and
// colours, the smoke, and the title menu's choice of demo. Play never reads
// them, so they may differ from run to run without touching a replay; they
// are the game's own so that no C library changes a picture.
#pragma once

#include <cstdint>

// A small permuted congruential generator: 64 bits of state, 31-bit draws.
// A value type: a copy draws the same numbers as the original would.
class CosmeticRandom {
public:
    explicit CosmeticRandom(uint64_t seed = 1) { restart(seed); }
    void restart(uint64_t seed);

    // 0 .. 2^31-1.
    int next();
    // 0 .. n-1 for n > 0, as next() % n.
    int below(int n) { return next() % n; }

    bool operator==(const CosmeticRandom& o) const { return state_ == o.state_; }
    bool operator!=(const CosmeticRandom& o) const { return !(*this == o); }

private:
    uint64_t state_ = 0;
};

// The run's one generator, drawn from in turn by the stars, the beam, the
// smoke and the demo choice. The game never re-seeds it; reset_all_state
// puts it back to its start for the tests.
extern CosmeticRandom run_random;

// Where one Game's decoration draws from: the run's generator, or one of its
// own (a ghost, a replay viewer) that is copied with the Game, so a copy goes
// on drawing what the original would have.
class CosmeticDraws {
public:
    CosmeticDraws() = default;  // the run's
    static CosmeticDraws own(uint64_t seed) {
        CosmeticDraws d;
        d.own_.restart(seed);
        d.shared_ = false;
        return d;
    }
    CosmeticRandom& generator() { return shared_ ? run_random : own_; }
    int below(int n) { return generator().below(n); }
    bool is_own() const { return !shared_; }

private:
    CosmeticRandom own_;
    bool shared_ = true;
};
