// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the keys of a demo: an autopilot flies a route of waypoints with a
// simple speed controller, and a search with backtracking tries gentler or
// brisker settings for each leg until the whole route is flown.
//
// A route file:
//
//     pack vexorb.lp 1       the level, as in a demo script (or: map NAME FUEL)
//     ship 1
//     via 12 3               pass near the centre of cell (12, 3) of the level picture
//     via 12 3 speed 0.8     the same, at about 0.8 pixels per step
//     stop 12 9              come to rest there
//     catch                  hover over the ball with the beam until it is caught
//     shoot 20 11 2          from where the ship is, turn to cell (20, 11) and fire twice
//     refuel 4.5 17.5        hover there, inside a fuel station, until the tank is full
//     refuel 4.5 17.5 12     the same until the tank holds 12 units (a top-up)
//     bounce 14 26 down      swing the towed ball down (or up, left, right) onto the
//                            switch in cell (14, 26) until a door it works opens
//     exit                   climb out through the top until the level is done
//
// A comment after a leg says what it is for; it heads the leg's keys in
// the script that the search writes.
//
// Cells count as the level picture shows them: column from the left, row
// from the first picture row (the sky above it has rows -8 .. -1); a
// fraction such as 11.5 is allowed.
#pragma once

#include <string>
#include <vector>

#include "replay/demo_script.h"

enum LegKind { LEG_VIA, LEG_STOP, LEG_CATCH, LEG_SHOOT, LEG_EXIT, LEG_REFUEL, LEG_BOUNCE };

struct Leg {
    LegKind kind = LEG_VIA;
    double x = 0;  // map pixels
    double y = 0;
    double speed = 0;  // 0: the search chooses
    int shots = 1;
    double dx = 0, dy = 0;  // bounce: the way the ball must move onto the switch
    double hover = 24;      // catch: pixels the ship's point hovers above the ball's centre
    double fill = 0;        // refuel: units in the tank to leave at; 0: a full tank
    int line = 0;
    std::string text;  // the comment on the route line, or the line itself: heads the leg in the script
};

struct Route {
    DemoScript level;  // pack or map, fuel and ship; no runs
    std::vector<Leg> legs;
};

bool route_parse(const std::string& text, const std::string& name, Route& route, std::string& error);

// Runs inside the game's run-time folder. On success the demo script that
// flies the route (level, ship and one block of runs per leg). On failure
// the flight that got furthest is written to unfinished_path as a script,
// to be traced or pictured.
// report, when given, receives the count of legs tried (the search's
// steps) and keeps the leg-by-leg account off stderr.
struct SearchReport {
    int budget = 0;  // most legs to try; 0: the default of 20000
    int tries = 0;
    // Each try and each way followed in a child process of its own, as the
    // pilot once did, instead of from copies of the Game: the same flights,
    // kept to compare and to time.
    bool fork_checkpoints = false;
};
bool route_search(const Route& route, const std::string& name, const std::string& unfinished_path,
                  std::string& script, std::string& error, SearchReport* report = nullptr);
