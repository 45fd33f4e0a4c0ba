// SPDX-License-Identifier: GPL-3.0-or-later
// The readable source of a demo: which level, which ship, and the flight
// keys of every step as runs of held keys.
//
//     # comment (also after a line's words)
//     pack vexorb.lp 3        level 3 of the pack maps/vexorb.lp (counted from 1)
//     pack vexorb.lp cave.map or: the pack's level that plays maps/cave.map,
//                             which stays right when the pack is reordered
//     map cave.map 40         or: a map file in maps/ and its fuel in units
//     ship 2                  0, 1 or 2
//     hold left+thrust 6      these keys down for 6 steps
//     idle 12                 no key down for 12 steps
//
// Key names: thrust, retro, left, right, fire, attractor. The level and the
// ship come once each, before the first step.
#pragma once

#include <string>
#include <vector>

// The six flight keys in the order of a replay record.
enum DemoKey { DEMO_THRUST, DEMO_RETRO, DEMO_LEFT, DEMO_RIGHT, DEMO_FIRE, DEMO_ATTRACTOR, DEMO_KEY_COUNT };

extern const char* const demo_key_names[DEMO_KEY_COUNT];

// A run of steps with the same keys down.
struct DemoRun {
    bool down[DEMO_KEY_COUNT] = {};
    int steps = 0;
    int line = 0;  // where the run was written
};

struct DemoScript {
    std::string pack;  // pack file inside maps/, or empty when a map is named
    int level = 0;     // counted from 1, or 0 when the level is named by its map
    std::string level_map;  // with a pack: the map file of its level, when named so
    std::string map;   // map file inside maps/ when no pack is named
    int fuel = 0;      // with a map: its fuel in units, 0..255
    int ship = -1;
    std::vector<DemoRun> runs;

    int total_steps() const;
};

// Reads a script. On a fault, false and one line in error:
// "NAME:LINE: what is wrong" (or "NAME: what is missing").
bool demo_script_parse(const std::string& text, const std::string& name, DemoScript& script, std::string& error);

// The level line written back ("pack vexorb.lp cave.map", "map cave.map 40").
std::string demo_level_line(const DemoScript& script);

// The runs written back as script lines ("hold left+thrust 6", "idle 12").
std::string demo_run_line(const DemoRun& run);
