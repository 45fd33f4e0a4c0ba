// SPDX-License-Identifier: GPL-3.0-or-later
// The autopilot's closed-loop flier for one leg of a route, one step at a
// time, without the search: given the Game before a step it says which keys
// to hold, and after the step whether the leg is over. Other pilots (the
// novice) steer through it with their own eyes and hands.
#pragma once

#include <memory>
#include <string>

#include "libpilot/autopilot.h"

class Game;

// Bit k of a key mask: DemoKey k down.
typedef unsigned char FlierKeys;

struct FlierCheck {
    bool done = false;       // the leg is over
    bool finished = false;   // the level is completed
    bool failed = false;     // the leg cannot go on as it is
    bool crashed = false;    // failed because the ship was lost
    bool shot_down = false;  // lost to an enemy bullet
    std::string why;
};

class LegFlier {
public:
    // variant: one of the search's settings (0 .. leg_flier_variants() - 1).
    // from: the waypoint the leg's line begins at, or null for the ship's
    // own place; next: the leg after it, or null.
    LegFlier(const Leg& leg, int variant, int ship, const Leg* from, const Leg* next);
    ~LegFlier();
    LegFlier(const LegFlier&) = delete;
    LegFlier& operator=(const LegFlier&) = delete;

    FlierKeys keys(const Game& game);
    FlierCheck check(const Game& game, int cycle_result);

private:
    struct Flight;
    std::unique_ptr<Flight> flight_;
};

int leg_flier_variants();
