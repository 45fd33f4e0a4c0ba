// SPDX-License-Identifier: GPL-3.0-or-later
// A fingerprint of everything that decides how a level goes on: ship, ball,
// bullets, every enemy record, doors, switches, fuel, statistics, the last
// keys and the map grid. The stars, beam particles and smoke are decoration
// drawn from the random generator and left out. Two runs of the same keys
// must give the same fingerprint after every step, on every build.
#pragma once

#include <cstdint>

class Game;

uint64_t play_state_digest(Game& game);
