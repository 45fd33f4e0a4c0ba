// SPDX-License-Identifier: GPL-3.0-or-later
#include "libpilot/novice.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>

#include "libpilot/leg_flier.h"
#include "play/game.h"
#include "replay/demo_record.h"
#include "replay/demo_script.h"
#include "shell/globals.h"
#include "util/units.h"

// Flies a route the way an unpractised person might, by putting delayed and slightly wrong sight
// and slow hands around the LegFlier. At intervals the play state is noted as a look; once old
// enough it is reckoned forward and shown to the flier in place of the true state. The keys the
// flier asks for pile up in NoviceHands, which presses them in blocks, and the true state is put
// back before the game moves. An attempt ends in a win, a loss or a time out; a batch of seeds is
// summed up by ending, and the pressed keys can be written out as a demo script.
const NoviceLimits NOVICE_LIMITS;

// Indexed by an attempt's ending, so the order must match the NOVICE_ values.
const char* const novice_ending_names[NOVICE_ENDINGS] = {"won",        "wall", "ball or stand",
                                                         "enemy fire", "fuel", "time out"};

namespace {

// What the novice saw at one look: the play state its flier reads.
struct Seen {
    int step = 0;
    int ship_x, ship_y, ship_vx, ship_vy, ship_angle;
    int ball_x, ball_y, ball_vx, ball_vy, ball_state;
    int fuel, enemies_destroyed;

    // Where the ship will be after the keys of since, reckoned from this
    // look (a person knows what their hands did, not yet what came of it):
    // turns, thrust, drag and gravity as the ship has them; the ball goes
    // on as it was seen going.
    Seen reckoned(const std::vector<FlierKeys>& since, int ship) const {
        // Fuel, ball state and enemy count are carried over as seen; only positions, speeds and
        // heading are moved on.
        Seen s = *this;
        double x = ship_x, y = ship_y, vx = ship_vx, vy = ship_vy;
        int angle = ship_angle;
        for (FlierKeys k : since) {
            if (k & (1 << DEMO_LEFT)) angle -= 4;
            if (k & (1 << DEMO_RIGHT)) angle += 4;
            // Heading 0 points up and 90 to the right, with y growing downwards. The turn is
            // applied first, so thrust acts along the new heading.
            double a = (angle - 90) * 3.14159265358979 / 180;
            bool thrust = (k & (1 << DEMO_THRUST)) != 0;
            if (thrust) {
                vx += std::cos(a) * SHIP_THRUST[ship];
                vy += std::sin(a) * SHIP_THRUST[ship];
            } else if ((k & (1 << DEMO_RETRO)) && ship == 0) {
                vx -= std::cos(a) * SHIP_RETRO[0];
                vy -= std::sin(a) * SHIP_RETRO[0];
            }
            // Drag takes 1 off the sideways speed only; gravity adds 2 downwards. Fractions are
            // kept from step to step and cut off only at the end.
            vx += vx > 0 ? -1 : vx < 0 ? 1 : 0;
            vy += 2;
            x += vx;
            y += vy;
        }
        s.ship_x = (int)x;
        s.ship_y = (int)y;
        s.ship_vx = (int)vx;
        s.ship_vy = (int)vy;
        // The remainder of a negative number is negative, so 360 is added before the second
        // remainder: -8 becomes 352.
        s.ship_angle = ((angle % 360) + 360) % 360;
        int age = (int)since.size();
        s.ball_x += ball_vx * age;
        s.ball_y += ball_vy * age;
        return s;
    }

    // The values are matched to the fields by position. Reordering the fields without reordering
    // this list would still compile and mix them up.
    static Seen of(const Game& g, int step) {
        return Seen{step,     g.ship_x,  g.ship_y,  g.ship_vx,    g.ship_vy, g.ship_angle,       g.ball_x,
                    g.ball_y, g.ball_vx, g.ball_vy, g.ball_state, g.fuel,    g.enemies_destroyed};
    }
    // Writes back exactly the fields that a look holds, apart from the step. A field added to Seen
    // must be added here too, or the flier would see its true value.
    void put(Game& g) const {
        g.ship_x = ship_x;
        g.ship_y = ship_y;
        g.ship_vx = ship_vx;
        g.ship_vy = ship_vy;
        g.ship_angle = ship_angle;
        g.ball_x = ball_x;
        g.ball_y = ball_y;
        g.ball_vx = ball_vx;
        g.ball_vy = ball_vy;
        g.ball_state = ball_state;
        g.fuel = fuel;
        g.enemies_destroyed = enemies_destroyed;
    }
};

// The codes must stand in the order of DemoKey, because bit k of the mask picks entry k.
void fill_keys(FlierKeys mask, Uint8* keys) {
    const int codes[DEMO_KEY_COUNT] = {key_thrust, key_antithrust, key_left,
                                       key_right,  key_fire,       key_attractor};
    std::memset(keys, 0, KEY_COUNT);
    for (int k = 0; k < DEMO_KEY_COUNT; k++)
        if (mask & (1 << k)) keys[codes[k]] = 1;
}

// The leg kinds that bring the ship to their own point, so the next leg's line can begin there.
// After a catch, shot or bounce the line begins at the ship.
bool is_waypoint(const Leg& leg) {
    return leg.kind == LEG_VIA || leg.kind == LEG_STOP || leg.kind == LEG_REFUEL;
}

double distance(double ax, double ay, double bx, double by) { return std::hypot(ax - bx, ay - by); }

}  // namespace

// Called every step, while press takes from the piles once per block. Left and right cancel in one
// signed count, a wish to fire is kept until the next press, and the beam follows the latest wish.
void NoviceHands::want(unsigned char k) {
    thrust += (k >> DEMO_THRUST) & 1;
    retro += (k >> DEMO_RETRO) & 1;
    turn += ((k >> DEMO_RIGHT) & 1) - ((k >> DEMO_LEFT) & 1);
    fire = fire || ((k >> DEMO_FIRE) & 1);
    beam = (k >> DEMO_ATTRACTOR) & 1;
}

// A key goes down for a whole block or not at all, and the difference is carried over. With a
// block of 6, a pile of 4 is pressed and leaves -2, which later wishes must first make good; a
// pile of 2 is not pressed and stays. Over time the steps held thus come close to the steps asked
// for.
unsigned char NoviceHands::press(int block) {
    unsigned char k = 0;
    auto take = [block](int& pile) {
        if (pile * 2 < block) return false;  // half a block's worth rounds up
        pile -= block;
        return true;
    };
    if (take(thrust)) k |= 1 << DEMO_THRUST;
    if (take(retro)) k |= 1 << DEMO_RETRO;
    if (turn * 2 >= block) {
        k |= 1 << DEMO_RIGHT;
        turn -= block;
    } else if (-turn * 2 >= block) {
        k |= 1 << DEMO_LEFT;
        turn += block;
    }
    if (fire) k |= 1 << DEMO_FIRE;
    if (beam) k |= 1 << DEMO_ATTRACTOR;
    fire = false;
    return k;
}

// False means the flight could not be set up; a lost flight returns true with its ending. All
// chance comes from one generator, so the order of the draws is part of what a seed means, and
// adding a draw changes every flight after it.
bool novice_attempt(const Route& route, unsigned seed, const NoviceLimits& limits, NoviceAttempt& attempt,
                    std::string& error) {
    attempt = NoviceAttempt();
    std::string map_file;
    int fuel = 0;
    if (!demo_level(route.level, map_file, fuel, error)) return false;
    const int ship = route.level.ship;
    std::unique_ptr<Game> game(new Game("graphics/", "sound/", "maps/", fuel, map_file.c_str(), ship));
    if (!game->is_valid()) {
        error = "cannot load the tile sheets in graphics/";
        return false;
    }
    if (route.legs.empty()) {
        error = "the route has no legs";
        return false;
    }
    Game& g = *game;
    std::mt19937 random(seed);
    auto between = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
    // Taken before the first step, while the ball is still at its starting place; the 8 pixels
    // lead from its corner to its centre.
    const double stand_x = g.ball_x / (double)SUBPIXELS + 8, stand_y = g.ball_y / (double)SUBPIXELS + 8;

    size_t leg = 0;
    bool line_from_waypoint = true;  // the leg's line begins at the previous waypoint
    std::unique_ptr<LegFlier> flier;
    int aim_x = 0, aim_y = 0;
    auto begin_leg = [&]() {
        const Leg* from = line_from_waypoint && leg > 0 && is_waypoint(route.legs[leg - 1])
                              ? &route.legs[leg - 1]
                              : nullptr;
        const Leg* next = leg + 1 < route.legs.size() ? &route.legs[leg + 1] : nullptr;
        flier.reset(new LegFlier(route.legs[leg], limits.variant, ship, from, next));
        // The aiming error is drawn once per try at a leg and then held, so it acts as a steady
        // misjudgement rather than a jitter.
        aim_x = between(-limits.aim_pixels, limits.aim_pixels);
        aim_y = between(-limits.aim_pixels, limits.aim_pixels);
    };
    begin_leg();

    std::vector<Seen> looks;  // the looks not yet acted on, oldest first, and the one in force
    Seen acting = Seen::of(g, 0);
    FlierKeys held = 0;
    NoviceHands hands;
    std::vector<FlierKeys> pressed;  // the keys of every step so far
    Uint8 keys[KEY_COUNT];
    bool dry = false;
    for (int step = 0; step < limits.time_out; step++) {
        if (step % limits.look_every == 0) {
            Seen s = Seen::of(g, step);
            // The heading is misread by the full error to either side or not at all, anew at each
            // look.
            s.ship_angle += between(-1, 1) * limits.heading_error;
            looks.push_back(s);
        }
        // The newest look old enough to have reached the hands.
        while (!looks.empty() && looks.front().step <= step - limits.reaction) {
            acting = looks.front();
            looks.erase(looks.begin());
        }
        // The flier steers every step by what was seen, moved on by the
        // first keys held after it; the hands follow only at their pace.
        Seen now = Seen::of(g, step);
        // pressed[n] holds the keys of step n, so the keys since a look begin at its own step
        // number. With a look from step 10, a reckon of 8 and step 22 now, keys 10 to 17 are
        // applied and the picture is that of step 18. A negative reckon would turn the range
        // round.
        size_t reckon_to = std::min(pressed.size(), (size_t)(acting.step + limits.reckon));
        std::vector<FlierKeys> since(pressed.begin() + acting.step, pressed.begin() + reckon_to);
        Seen perceived = acting.reckoned(since, ship);
        perceived.ship_x += aim_x * SUBPIXELS;
        perceived.ship_y += aim_y * SUBPIXELS;
        // The flier reads a Game, so the perceived state is lent to the real one for this single
        // call. It must be undone before cycle, or the misjudgements would really move the ship
        // and ball.
        perceived.put(g);
        FlierKeys wanted = flier->keys(g);
        now.put(g);
        hands.want(wanted);
        // Wishes are gathered on every step, but the keys change only at the start of a block.
        if (step % limits.hold == 0) held = hands.press(limits.hold);
        pressed.push_back(held);
        attempt.keys.push_back(held);

        fill_keys(held, keys);
        int result = g.cycle(keys);
        attempt.steps = step + 1;
        attempt.end_column = g.ship_x / (double)SUBPIXELS / 16 - 0.5;
        attempt.end_row = g.ship_y / (double)SUBPIXELS / 16 - 8.5;
        attempt.leg = (int)leg;
        // Stays set even if the tank is filled again later.
        if (g.fuel <= 0) dry = true;
        // Runs on the true state after the step, and before the endings are sorted out, because
        // they need to know whether a bullet hit.
        FlierCheck c = flier->check(g, result);
        // Tested ahead of the loss, since a completed level is also a result other than
        // CYCLE_CONTINUE.
        if (result == CYCLE_LEVEL_DONE) {
            attempt.ending = NOVICE_WON;
            return true;
        }
        if (g.ship_state != 0 || result != CYCLE_CONTINUE) {
            double sx = g.ship_x / (double)SUBPIXELS, sy = g.ship_y / (double)SUBPIXELS;
            double bx = g.ball_x / (double)SUBPIXELS + 8, by = g.ball_y / (double)SUBPIXELS + 8;
            // The first cause that fits is kept: a bullet outranks an empty tank, and that
            // outranks nearness to the ball or to the place where it stood. What remains counts as
            // a wall.
            if (c.shot_down)
                attempt.ending = NOVICE_FIRE;
            else if (dry)
                attempt.ending = NOVICE_FUEL;
            else if (distance(sx, sy, bx, by) < 24 || distance(sx, sy, stand_x, stand_y) < 28)
                attempt.ending = NOVICE_BALL;
            else
                attempt.ending = NOVICE_WALL;
            return true;
        }
        if (c.done && leg + 1 < route.legs.size()) {
            leg++;
            line_from_waypoint = true;
            begin_leg();
        } else if (c.failed || c.done) {
            // Tried again from where the ship is.
            line_from_waypoint = false;
            // A last leg that is done without the level being completed is also flown again.
            // Sight, hands and held keys carry on; only the flier and the aiming error are new,
            // and the time limit bounds the repeats.
            begin_leg();
        }
    }
    attempt.ending = dry ? NOVICE_FUEL : NOVICE_TIME_OUT;
    return true;
}

std::string novice_script(const Route& route, const NoviceAttempt& attempt) {
    std::string text = demo_level_line(route.level) + "\nship " + std::to_string(route.level.ship) + "\n";
    size_t i = 0;
    // Equal neighbouring masks become one run, so 12 steps of the same keys take a single line
    // with 12 steps.
    while (i < attempt.keys.size()) {
        size_t j = i;
        while (j < attempt.keys.size() && attempt.keys[j] == attempt.keys[i]) j++;
        DemoRun run;
        for (int k = 0; k < DEMO_KEY_COUNT; k++) run.down[k] = (attempt.keys[i] >> k) & 1;
        run.steps = (int)(j - i);
        text += demo_run_line(run) + "\n";
        i = j;
    }
    return text;
}

// Flies the seeds first to first + seeds - 1. A set-up error stops the batch at once, leaving the
// summary with only the attempts before it and no count of wins; last receives the latest attempt
// flown, whatever its ending.
bool novice_level(const Route& route, int first, int seeds, const NoviceLimits& limits,
                  NoviceSummary& summary, std::string& error, NoviceAttempt* last) {
    summary = NoviceSummary();
    std::vector<int> win_steps;
    for (int seed = first; seed < first + seeds; seed++) {
        NoviceAttempt a;
        if (!novice_attempt(route, (unsigned)seed, limits, a, error)) return false;
        if (last != nullptr) *last = a;
        if (a.ending != NOVICE_WON)
            summary.ends.push_back(std::string(novice_ending_names[a.ending]) + " at cell (" +
                                   std::to_string((int)std::lround(a.end_column)) + ", " +
                                   std::to_string((int)std::lround(a.end_row)) + "), route line " +
                                   std::to_string(route.legs[a.leg].line));
        summary.attempts++;
        summary.endings[a.ending]++;
        if (a.ending == NOVICE_WON) win_steps.push_back(a.steps);
    }
    summary.wins = summary.endings[NOVICE_WON];
    if (!win_steps.empty()) {
        std::sort(win_steps.begin(), win_steps.end());
        // With an even number of wins this takes the lower of the middle two: 4 wins give index 1,
        // the second fastest.
        summary.median_win_steps = win_steps[(win_steps.size() - 1) / 2];
    }
    return true;
}
