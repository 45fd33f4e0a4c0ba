// SPDX-License-Identifier: GPL-3.0-or-later
// The novice pilot: how hard a level is for a person, not whether it can be
// won. It flies the route with the autopilot's closed-loop flier, once per
// seed and without search or backtracking, through a person's limits:
//
//   - it sees the game only every 3rd step,
//   - and reacts to what it saw 11 steps (about 200 ms) later, making up
//     for 7 of them as a person does, by reckoning where the ship went
//     with the keys it held (so it steers by a picture 4 to 6 steps old);
//   - it holds a key for whole multiples of 6 steps (about 110 ms), taps
//     that add up to about as much of each key as it meant to give;
//   - it aims with an error of up to 4 pixels (drawn afresh for every leg)
//     and sees its heading up to 1 turning step (4 degrees) off;
//   - an attempt ends at the first crash, or after 3 minutes.
//
// Each seed is one attempt from the level's start, as a player's would be.
// A leg it cannot finish as it stands (the ball lost from tow, a shot that
// missed, a place not reached) is begun again from where the ship is, as a
// player tries again; only the crash and the clock end an attempt.
#pragma once

#include <string>
#include <vector>

#include "libpilot/autopilot.h"

// The limits above, fixed here once. Calibrated on the first training cave
// as it was before its rework, ship 0, along its proof's route (a newcomer
// won it on the 7th try, every other try ended on the ball or its stand):
// 4 wins in 20 (16 in 100), every other attempt ending on the stand. With
// 6 steps reckoned it won 2 in 20 (5 in 100), with 9 of them 15 in 20;
// with none at all nothing (11 steps of pure lag on 4 degrees a step
// turn it past every heading it wants).
struct NoviceLimits {
    int look_every = 3;     // steps between two looks at the game
    int reaction = 11;      // steps from a look to the keys it leads to
    int hold = 6;           // keys change only every this many steps
    int aim_pixels = 4;     // largest error of the aim, each axis
    int heading_error = 4;  // degrees: one turning step
    int time_out = 10000;   // steps: 3 minutes
    int variant = 3;        // the flier's settings: slow and gentle
    int reckon = 7;         // steps of the delay made up by reckoning
};
extern const NoviceLimits NOVICE_LIMITS;

// The hands: they press keys only in whole blocks of steps, but deliver
// about as much of each key as the flier asked for. What the flier wanted
// piles up step by step; a key goes down for the next block once half a
// block's worth has piled up (left and right cancel out), and the block
// pressed is taken off the pile. Fire goes down for a block whenever it was
// wanted; the beam follows the last wish. Keys are DemoKey bit masks.
struct NoviceHands {
    int thrust = 0, retro = 0, turn = 0;  // turn: right minus left
    bool fire = false, beam = false;

    void want(unsigned char keys);   // once a step
    unsigned char press(int block);  // once a block: its keys
};

enum NoviceEnding {
    NOVICE_WON,
    NOVICE_WALL,      // crashed into rock, a door or a wreck
    NOVICE_BALL,      // crashed on the ball or its stand
    NOVICE_FIRE,      // shot down
    NOVICE_FUEL,      // the tank ran dry first
    NOVICE_TIME_OUT,  // 3 minutes without an end
    NOVICE_ENDINGS
};
extern const char* const novice_ending_names[NOVICE_ENDINGS];

struct NoviceAttempt {
    NoviceEnding ending = NOVICE_TIME_OUT;
    int steps = 0;
    double end_column = 0, end_row = 0;  // where the ship was at the end, in cells of the level picture
    int leg = 0;                         // the leg flown then
    std::vector<unsigned char> keys;     // every step's keys, bit k: DemoKey k
};

// The attempt as a demo script of route.level, for vexorb-demo to trace or
// picture.
std::string novice_script(const Route& route, const NoviceAttempt& attempt);

// One attempt along route (route.level names the level and the ship), in
// the game's run-time folder. False with a reason when the level cannot be
// started.
bool novice_attempt(const Route& route, unsigned seed, const NoviceLimits& limits, NoviceAttempt& attempt,
                    std::string& error);

struct NoviceSummary {
    int attempts = 0;
    int wins = 0;
    int median_win_steps = 0;  // 0 without a win
    int endings[NOVICE_ENDINGS] = {};
    std::vector<std::string> ends;  // how and where each attempt not won ended
};

// Seeds first .. first + seeds - 1, each one attempt; last, when given,
// receives the last attempt.
bool novice_level(const Route& route, int first, int seeds, const NoviceLimits& limits,
                  NoviceSummary& summary, std::string& error, NoviceAttempt* last = nullptr);
