// SPDX-License-Identifier: GPL-3.0-or-later
#include "libpilot/autopilot.h"
#include "libpilot/leg_flier.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <sstream>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "enemies/enemy.h"
#include "packs/pack_files.h"
#include "play/game.h"
#include "play/game_checkpoint.h"
#include "replay/demo_record.h"
#include "shell/globals.h"
#include "util/units.h"
#include "world/map.h"

namespace {

// ---------------------------------------------------------------- route file

bool cell_number(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && *end == '\0' && std::isfinite(out);
}

// The centre of a cell of the level picture, in map pixels (the sky's 8
// rows come first).
double cell_x(double column) { return column * 16 + 8; }
double cell_y(double row) { return (row + 8) * 16 + 8; }

}  // namespace

bool route_parse(const std::string& text, const std::string& name, Route& route, std::string& error) {
    // The level and ship lines are a demo script's: let its reader take them.
    std::string level_lines;
    Route parsed;
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        std::string body = line.substr(0, line.find('#'));
        std::istringstream words_in(body);
        std::vector<std::string> w;
        std::string word;
        while (words_in >> word) w.push_back(word);
        if (w.empty()) {
            level_lines += "\n";
            continue;
        }
        auto fail = [&](const std::string& what) {
            error = name + ":" + std::to_string(n) + ": " + what;
            return false;
        };
        if (w[0] == "pack" || w[0] == "map" || w[0] == "ship") {
            level_lines += body + "\n";
            continue;
        }
        level_lines += "\n";
        Leg leg;
        leg.line = n;
        for (size_t i = 0; i < w.size(); i++) leg.text += (i ? " " : "") + w[i];
        // A comment on the line says what the leg is for; it heads the
        // leg's keys in the script.
        size_t hash = line.find('#');
        if (hash != std::string::npos) {
            std::string note = line.substr(hash + 1);
            size_t a = note.find_first_not_of(" \t\r");
            if (a != std::string::npos) leg.text = note.substr(a, note.find_last_not_of(" \t\r") - a + 1);
        }
        if (w[0] == "bounce") {
            double c, r;
            const char* ways[4] = {"down", "up", "left", "right"};
            const double wx[4] = {0, 0, -1, 1}, wy[4] = {1, -1, 0, 0};
            int k = 0;
            while (w.size() == 4 && k < 4 && w[3] != ways[k]) k++;
            if (w.size() != 4 || k == 4 || !cell_number(w[1], c) || !cell_number(w[2], r))
                return fail("expected 'bounce COLUMN ROW down|up|left|right'");
            leg.kind = LEG_BOUNCE;
            leg.x = cell_x(c);
            leg.y = cell_y(r);
            leg.dx = wx[k];
            leg.dy = wy[k];
        } else if (w[0] == "refuel") {
            double c, r;
            if ((w.size() != 3 && w.size() != 4) || !cell_number(w[1], c) || !cell_number(w[2], r))
                return fail("expected 'refuel COLUMN ROW [UNITS]'");
            if (w.size() == 4 && (!cell_number(w[3], leg.fill) || leg.fill <= 0 || leg.fill > TANK_UNITS))
                return fail("fuel '" + w[3] + "' is not above 0 and at most a full tank");
            leg.kind = LEG_REFUEL;
            leg.x = cell_x(c);
            leg.y = cell_y(r);
        } else if (w[0] == "via" || w[0] == "stop") {
            leg.kind = w[0] == "via" ? LEG_VIA : LEG_STOP;
            double c, r;
            if ((w.size() != 3 && !(w.size() == 5 && w[3] == "speed")) || !cell_number(w[1], c) ||
                !cell_number(w[2], r))
                return fail("expected '" + w[0] + " COLUMN ROW [speed PIXELS]'");
            if (w.size() == 5 && (!cell_number(w[4], leg.speed) || leg.speed <= 0 || leg.speed > 4))
                return fail("speed '" + w[4] + "' is not above 0 and at most 4 pixels per step");
            leg.x = cell_x(c);
            leg.y = cell_y(r);
        } else if (w[0] == "catch" || w[0] == "exit") {
            if (w.size() != 1) return fail("'" + w[0] + "' takes nothing more");
            leg.kind = w[0] == "catch" ? LEG_CATCH : LEG_EXIT;
        } else if (w[0] == "shoot") {
            double c, r, shots;
            if (w.size() != 4 || !cell_number(w[1], c) || !cell_number(w[2], r) || !cell_number(w[3], shots) ||
                shots < 1 || shots > 20 || shots != std::floor(shots))
                return fail("expected 'shoot COLUMN ROW SHOTS'");
            leg.kind = LEG_SHOOT;
            leg.x = cell_x(c);
            leg.y = cell_y(r);
            leg.shots = (int)shots;
        } else {
            return fail("unknown leg '" + w[0] + "' (via, stop, catch, shoot, refuel, bounce or exit)");
        }
        parsed.legs.push_back(leg);
    }
    // Checked through the script reader with one step standing in for the legs.
    if (!demo_script_parse(level_lines + "idle 1\n", name, parsed.level, error)) return false;
    parsed.level.runs.clear();
    if (parsed.legs.empty()) {
        error = name + ": no legs";
        return false;
    }
    route = parsed;
    return true;
}

namespace {

// ---------------------------------------------------------------- autopilot

constexpr double SUB = SUBPIXELS;      // subpixels per pixel
constexpr double GRAVITY = 2 / SUB;    // pixels per step per step
constexpr double PI = 3.14159265358979;
constexpr double BALL_HANG = 56;       // pixels a towed ball hangs below the ship

typedef unsigned char KeyMask;  // bit k: DemoKey k down

struct Settings {
    double speed;  // pixels per step
    double tau;    // steps to close a speed difference
    double tilt;   // largest lean from upright, degrees
};

// The settings the search tries for every leg.
const Settings VARIANTS[] = {
    {1.4, 12, 70}, {1.0, 10, 60}, {1.8, 14, 80}, {0.7, 8, 55}, {1.4, 20, 80},
    {0.5, 8, 50}, {2.2, 16, 80}, {1.0, 24, 45}, {0.35, 6, 45},
};
constexpr int VARIANT_COUNT = sizeof VARIANTS / sizeof VARIANTS[0];

double heading_of(int ship_angle) {
    int a = ((ship_angle % 360) + 360) % 360;
    return a >= 180 ? a - 360 : a;
}

double wrap180(double a) {
    while (a >= 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

struct Pilot {
    Settings set;
    double thrust = 0;  // pixels per step per step of this ship's engine
    double owed_x = 0;  // engine work asked for and not yet given
    double owed_y = 0;
    int turning = 0;    // -1 left, 1 right, 0 not turning
    bool fire_was_down = false;

    // Keys that steer toward an acceleration (pixels per step per step, the
    // engine's share: gravity already taken out), leaning to aim degrees
    // when aim is given.
    KeyMask steer(const Game& g, double ax, double ay, const double* aim) {
        double want;
        if (aim != nullptr) {
            want = *aim;
        } else {
            // The engine never pushes down: gravity does the sinking. Small
            // corrections are made nearly upright; only a large change of
            // speed leans the ship far over.
            double up = std::fmax(-ay, 0.0);
            double need = std::sqrt(ax * ax + up * up);
            double tilt = set.tilt * std::fmin(1.0, need / (0.5 * thrust));
            if (tilt < 10) tilt = 10;
            want = std::atan2(ax, std::fmax(up, 1e-9)) * 180 / PI;
            if (want > tilt) want = tilt;
            if (want < -tilt) want = -tilt;
        }
        double heading = heading_of(g.ship_angle);
        double error = wrap180(want - heading);
        // Turn in whole sweeps: start beyond 6 degrees off, stop within 2.
        if (turning == 0 && std::fabs(error) >= 6) turning = error > 0 ? 1 : -1;
        if (turning != 0 && (std::fabs(error) <= 2 || (error > 0) != (turning > 0))) turning = 0;
        if (aim != nullptr) turning = error >= 2 ? 1 : error <= -2 ? -1 : 0;
        KeyMask keys = 0;
        if (turning > 0) keys |= 1 << DEMO_RIGHT;
        if (turning < 0) keys |= 1 << DEMO_LEFT;
        // The engine's work is owed in a vector that each burn pays off;
        // a burn goes when the heading pays more than it adds elsewhere, so
        // a lean for speed across never lifts the ship more than it asked,
        // and a wish to sink holds the engine back (up to a point, so that
        // it can still push sideways).
        double h = heading * PI / 180;
        double hx = std::sin(h), hy = -std::cos(h);
        owed_x += ax;
        owed_y += ay;
        if (owed_y > 4 * thrust) owed_y = 4 * thrust;
        if (std::fabs(error) < 50 && owed_x * hx + owed_y * hy > 0.5 * thrust) {
            keys |= 1 << DEMO_THRUST;
            owed_x -= thrust * hx;
            owed_y -= thrust * hy;
        }
        owed_x *= 0.9;
        owed_y *= 0.9;
        return keys;
    }

    // Keys that fly toward (tx, ty), at a speed that suits the remaining
    // distance: passing through the end, or coming to rest there. climb is
    // how far the ship may still rise before it must have stopped rising
    // (negative: up to the target, and a little beyond when passing).
    KeyMask fly_to(const Game& g, double tx, double ty, bool rest, double speed_cap, double remaining = -1,
                   double climb = -1) {
        double x = g.ship_x / SUB, y = g.ship_y / SUB;
        double vx = g.ship_vx / SUB, vy = g.ship_vy / SUB;
        double dx = tx - x, dy = ty - y;
        double dist = std::sqrt(dx * dx + dy * dy);
        if (remaining < 0) remaining = dist;
        if (climb < 0) climb = std::fmax(0.0, -dy) + (rest ? 0 : 24);
        double brake = 0.3 * thrust;
        double speed = std::sqrt(2 * brake * remaining) + (rest ? 0 : 0.4 * speed_cap);
        if (speed > speed_cap) speed = speed_cap;
        if (rest && remaining < 16) speed = std::fmin(speed, 0.05 + remaining / 16 * 0.35);
        double wx = dist > 1e-9 ? dx / dist * speed : 0;
        double wy = dist > 1e-9 ? dy / dist * speed : 0;
        // Only gravity stops a climb (the engine never pushes down): rise no
        // faster than it can brake in the room left.
        double rise = std::sqrt(2 * GRAVITY * 0.8 * climb);
        if (wy < -rise) wy = -rise;
        double ax = (wx - vx) / set.tau;
        double ay = (wy - vy) / set.tau - GRAVITY;
        return steer(g, ax, ay, nullptr);
    }

    // Keys that follow the straight line from (x0, y0) to (x1, y1), chasing
    // a point a little ahead on it, so that the ship keeps to the line
    // through gaps and corridors. beyond: how much higher the route goes on
    // after (x1, y1) without stopping.
    KeyMask follow(const Game& g, double x0, double y0, double x1, double y1, bool rest, double speed_cap,
                   double beyond) {
        double x = g.ship_x / SUB, y = g.ship_y / SUB;
        double climb = std::fmax(0.0, y - y1) + (rest ? 0 : beyond + 8);
        double lx = x1 - x0, ly = y1 - y0;
        double len = std::sqrt(lx * lx + ly * ly);
        if (len < 1) return fly_to(g, x1, y1, rest, speed_cap, -1, climb);
        double ux = lx / len, uy = ly / len;
        double along = (x - x0) * ux + (y - y0) * uy;
        double across = std::fabs((x - x0) * uy - (y - y0) * ux);
        double ahead = std::fmin(len, std::fmax(0.0, along) + 20);
        double remaining = std::fmax(0.0, len - along) + across;
        if (len - along < 20) return fly_to(g, x1, y1, rest, speed_cap, remaining, climb);
        return fly_to(g, x0 + ux * ahead, y0 + uy * ahead, rest, speed_cap, remaining, climb);
    }
};

struct Goal {
    bool done = false;
    bool finished = false;  // the level is completed
    bool failed = false;
    std::string why;
};

double ship_px(int v) { return v / SUB; }

// One leg flown from the Game's present state; its keys are appended.
class LegFlight {
public:
    // from: where the line of a via or stop leg begins (the previous
    // waypoint); null to begin where the ship is.
    // next: the leg after this one, if any: how far the route climbs on
    // decides how fast the ship may rise into this leg's end.
    LegFlight(const Leg& leg, const Settings& set, int ship, const Leg* from, const Leg* next) : leg_(leg) {
        // Only a next leg that goes on up (more up than across) lets the
        // ship keep rising through this leg's end.
        if (next != nullptr && (next->kind == LEG_VIA || next->kind == LEG_STOP) &&
            leg.y - next->y > 2 * std::fabs(next->x - leg.x))
            beyond_ = leg.y - next->y;
        if (next != nullptr && next->kind == LEG_EXIT) beyond_ = 1e6;
        if (from != nullptr) {
            from_known_ = true;
            from_x_ = from->x;
            from_y_ = from->y;
        }
        pilot_.set = set;
        if (leg.speed > 0) pilot_.set.speed = leg.speed * set.speed / VARIANTS[0].speed;
        pilot_.thrust = SHIP_THRUST[ship] / SUB;
    }

    // Keys for this step, given the state before it.
    KeyMask keys(const Game& g) {
        steps_++;
        if (steps_ == 1) {
            hold_x_ = ship_px(g.ship_x);
            hold_y_ = ship_px(g.ship_y);
            destroyed_ = g.enemies_destroyed;
            if (!from_known_) {
                from_x_ = hold_x_;
                from_y_ = hold_y_;
            }
        }
        // A caught ball that trails so far that it is about to be lost is
        // fetched: back over it, and on once it is close again.
        bool towing = g.ball_state == 0 && (leg_.kind == LEG_VIA || leg_.kind == LEG_STOP || leg_.kind == LEG_REFUEL);
        // Striking a switch means letting the ball swing far.
        if (leg_.kind == LEG_BOUNCE) towing = false;
        if (towing) {
            double d = ball_distance(g);
            if (d > 85) fetching_ = true;
            if (d < 50) fetching_ = false;
        } else {
            fetching_ = false;
        }
        if (fetching_)
            return pilot_.fly_to(g, g.ball_x / SUB + 8, g.ball_y / SUB + 8 - 28, true, std::fmin(0.6, pilot_.set.speed));
        switch (leg_.kind) {
            case LEG_VIA:
                return pilot_.follow(g, from_x_, from_y_, leg_.x, leg_.y, false, towing_speed(g), beyond_);
            case LEG_STOP:
            case LEG_REFUEL: return pilot_.follow(g, from_x_, from_y_, leg_.x, leg_.y, true, towing_speed(g), 0);
            case LEG_CATCH: {
                double bx = g.ball_x / SUB + 8, by = g.ball_y / SUB + 8;
                KeyMask k = pilot_.fly_to(g, bx, by - leg_.hover, true, std::fmin(pilot_.set.speed, 0.6));
                double dx = bx - ship_px(g.ship_x), dy = by - leg_.hover - ship_px(g.ship_y);
                if (beam_on_ || dx * dx + dy * dy < 20 * 20) {
                    beam_on_ = true;
                    k |= 1 << DEMO_ATTRACTOR;
                }
                return k;
            }
            case LEG_SHOOT: return shoot(g);
            case LEG_BOUNCE: {
                // The towed ball hangs about a beam's length below the ship:
                // hold it short of the switch, then carry it on into it.
                double reach = std::fmin(48.0, steps_ * 0.12 * pilot_.set.speed);
                double tx = leg_.x + leg_.dx * (reach - 24), ty = leg_.y + leg_.dy * (reach - 24) - BALL_HANG;
                // Against a wall the ship keeps off it and throws the ball:
                // a rush toward the wall, stopped short.
                if (leg_.dy == 0) {
                    tx = leg_.x - leg_.dx * (64 - reach);
                    ty = leg_.y - BALL_HANG * 0.6;
                }
                return pilot_.fly_to(g, tx, ty, true, std::fmin(pilot_.set.speed, 1.0));
            }
            case LEG_EXIT: {
                // Straight up past the top edge, where the ball is carried out.
                // The pull lifts the ball only within about 60 pixels (beyond,
                // it just holds the ball against gravity): climb while it is
                // close, wait while it comes, go back down when it lags.
                if (g.ball_state != 0) return pilot_.fly_to(g, hold_x_, -64, false, pilot_.set.speed);
                double d = ball_distance(g);
                if (d < 45) return pilot_.fly_to(g, hold_x_, -64, false, std::fmin(0.4, pilot_.set.speed));
                if (d < 70) return pilot_.fly_to(g, hold_x_, ship_px(g.ship_y), true, pilot_.set.speed);
                return pilot_.fly_to(g, hold_x_, g.ball_y / SUB + 8 - 30, true, std::fmin(0.5, pilot_.set.speed));
            }
        }
        return 0;
    }

    // After the step: whether the leg is over.
    Goal check(const Game& g, int result) {
        Goal goal;
        if (result == CYCLE_LEVEL_DONE) {
            goal.done = goal.finished = true;  // whatever legs are left
            return goal;
        }
        if (g.ship_state != 0 || result != 0) {
            goal.failed = true;
            char why[96];
            std::snprintf(why, sizeof why, "%s at pixel (%d, %d) after %d steps of the leg",
                          shot_down(g) ? "shot down" : "hit the rock", g.ship_x / SUBPIXELS, g.ship_y / SUBPIXELS, steps_);
            goal.why = why;
            return goal;
        }
        if (g.ball_state == 0 && ball_distance(g) >= 100) {
            goal.failed = true;
            goal.why = "lost the ball";
            return goal;
        }
        if (g.fuel <= 0) {
            goal.failed = true;
            goal.why = "out of fuel";
            return goal;
        }
        double x = ship_px(g.ship_x), y = ship_px(g.ship_y);
        double vx = g.ship_vx / SUB, vy = g.ship_vy / SUB;
        double dx = leg_.x - x, dy = leg_.y - y;
        double dist = std::sqrt(dx * dx + dy * dy);
        switch (leg_.kind) {
            case LEG_VIA: goal.done = dist < 12; break;
            case LEG_STOP: goal.done = dist < 5 && vx * vx + vy * vy < 0.15 * 0.15; break;
            case LEG_REFUEL: {
                double units = leg_.fill > 0 ? leg_.fill : TANK_UNITS;
                goal.done = g.fuel >= units * SHIP_FUEL_UNIT[g.ship_type] - 8;
                break;
            }
            case LEG_CATCH: goal.done = g.ball_state == 0; break;
            case LEG_SHOOT:
                goal.done = g.enemies_destroyed > destroyed_;
                if (shots_ == leg_.shots && steps_ - last_shot_ > 150) {
                    goal.failed = true;
                    goal.why = "the shots destroyed nothing";
                }
                break;
            case LEG_BOUNCE: goal.done = switch_opened(g); break;
            case LEG_EXIT: break;
        }
        if (!goal.done && !goal.failed && steps_ > (leg_.kind == LEG_EXIT ? 2500 : 1500)) {
            goal.failed = true;
            char why[96];
            std::snprintf(why, sizeof why, "not there after %d steps (at pixel %d, %d)", steps_, (int)x, (int)y);
            goal.why = why;
        }
        return goal;
    }

private:
    // Whether an enemy bullet is at the ship: what a crash came from.
    static bool shot_down(const Game& g) {
        List<Enemy> enemies(g.map->enemies);
        Enemy* e = nullptr;
        while (enemies.iterate(e)) {
            if (e->kind != ENEMY_BULLET) continue;
            double dx = e->x / SUB - ship_px(g.ship_x), dy = e->y / SUB - ship_px(g.ship_y);
            if (dx * dx + dy * dy < 20 * 20) return true;
        }
        return false;
    }

    // Whether the switch in the leg's cell has been struck and a door it
    // works is opening now.
    bool switch_opened(const Game& g) const {
        int column = (int)(leg_.x / 16), row = (int)(leg_.y / 16);
        List<Switch> switches(g.map->switches);
        Switch* s = nullptr;
        int number = -1;
        while (switches.iterate(s))
            if (s->x == column && s->y == row && s->lit > 0) number = s->number;
        if (number < 0) return false;
        List<Door> doors(g.map->doors);
        Door* d = nullptr;
        while (doors.iterate(d))
            if (d->link == number && d->motion > 0) return true;
        return false;
    }

    // Pixels between the ship's point and the ball's centre.
    static double ball_distance(const Game& g) {
        double dx = g.ball_x / SUB + 8 - ship_px(g.ship_x), dy = g.ball_y / SUB + 8 - ship_px(g.ship_y);
        return std::sqrt(dx * dx + dy * dy);
    }

    // A caught ball is pulled only within 100 pixels: slow down while it
    // trails far behind, and wait for it when it is about to be lost.
    double towing_speed(const Game& g) const {
        double speed = pilot_.set.speed;
        if (g.ball_state != 0) return speed;
        double d = ball_distance(g);
        if (d > 50) speed *= std::fmax(0.0, (85 - d) / 35);
        return speed;
    }

    KeyMask shoot(const Game& g) {
        double x = ship_px(g.ship_x), y = ship_px(g.ship_y);
        double aim = std::atan2(leg_.x - x, -(leg_.y - y)) * 180 / PI;
        // Hold the place where the leg began while turning to the target.
        double vx = g.ship_vx / SUB, vy = g.ship_vy / SUB;
        double ax = ((hold_x_ - x) * 0.02 - vx) / pilot_.set.tau;
        double ay = ((hold_y_ - y) * 0.02 - vy) / pilot_.set.tau - GRAVITY;
        KeyMask k = pilot_.steer(g, ax, ay, &aim);
        double error = wrap180(aim - heading_of(g.ship_angle));
        bool ready = shots_ < leg_.shots && std::fabs(error) < 2.5 && !(k & (1 << DEMO_LEFT | 1 << DEMO_RIGHT));
        if (ready && !pilot_.fire_was_down && steps_ - last_shot_ > 8) {
            k |= 1 << DEMO_FIRE;
            shots_++;
            last_shot_ = steps_;
        }
        pilot_.fire_was_down = (k & (1 << DEMO_FIRE)) != 0;
        return k;
    }

    Leg leg_;
    Pilot pilot_;
    double beyond_ = 0;
    bool from_known_ = false;
    double from_x_ = 0, from_y_ = 0;
    int steps_ = 0;
    double hold_x_ = 0, hold_y_ = 0;
    bool beam_on_ = false;
    bool fetching_ = false;
    int shots_ = 0;
    int last_shot_ = -1000;
    int destroyed_ = 0;
};

void fill_keys(KeyMask mask, Uint8* keys) {
    const int codes[DEMO_KEY_COUNT] = {key_thrust, key_antithrust, key_left, key_right, key_fire, key_attractor};
    std::memset(keys, 0, KEY_COUNT);
    for (int k = 0; k < DEMO_KEY_COUNT; k++)
        if (mask & (1 << k)) keys[codes[k]] = 1;
}

struct Level {
    std::string map_file;
    int fuel = 0;
    int ship = 0;

    std::unique_ptr<Game> start() const {
        return std::unique_ptr<Game>(new Game("graphics/", "sound/", "maps/", fuel, map_file.c_str(), ship));
    }
};

// The search's state for one leg flown: its keys and the variant used.
struct Flown {
    std::vector<KeyMask> keys;
    int variant = 0;
    std::string text;  // heads the leg's keys in the script
};

// Flies leg from the Game's present state; false with the reason when it
// fails. previous, next: the legs before and after it, or null.
bool fly_leg(Game& game, int ship, const Leg* previous, const Leg& leg, const Leg* next, int variant,
             std::vector<KeyMask>& keys, bool& finished, std::string& why) {
    finished = false;
    // Lines run from waypoint to waypoint; after anything else the ship's
    // own place begins the next line.
    const Leg* from = previous != nullptr && (previous->kind == LEG_VIA || previous->kind == LEG_STOP ||
                                              previous->kind == LEG_REFUEL)
                          ? previous
                          : nullptr;
    LegFlight flight(leg, VARIANTS[variant], ship, from, next);
    Uint8 array[KEY_COUNT];
    keys.clear();
    for (;;) {
        KeyMask m = flight.keys(game);
        fill_keys(m, array);
        int result = game.cycle(array);
        keys.push_back(m);
        Goal goal = flight.check(game, result);
        if (goal.done) {
            finished = goal.finished;
            return true;
        }
        if (goal.failed) {
            why = goal.why;
            return false;
        }
    }
}

// What the processes of one search share: the count of tries and, per leg,
// the failed tries and the last reason.
constexpr int MAX_LEGS = 256;
constexpr int WHY_SIZE = 120;
struct Tally {
    int tries;
    int limit;  // of tries
    int furthest;
    int furthest_line;  // the route line of that leg (legs inserted on the way shift the index)
    int forking;        // checkpoints are child processes, not copies of the Game
    int unfinished_written;
    int failures[MAX_LEGS];
    char why[MAX_LEGS][WHY_SIZE];
    int shot_down[MAX_LEGS];  // tries of the leg that ended under enemy fire
    int crash_x[MAX_LEGS];    // where the last of them ended, in map pixels
    int crash_y[MAX_LEGS];
    int bullet_vx[MAX_LEGS];  // and the speed of the bullet that hit, 1/512 pixel per step
    int bullet_vy[MAX_LEGS];
};

constexpr int MAX_TRIES = 20000;
constexpr int MAX_SHOOT_LEGS = 3;  // guns silenced before one leg

bool write_all(int fd, const void* data, size_t size) {
    const char* p = (const char*)data;
    while (size > 0) {
        ssize_t n = write(fd, p, size);
        if (n <= 0) return false;
        p += n;
        size -= (size_t)n;
    }
    return true;
}

bool read_all(int fd, std::string& out) {
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0) return false;
        if (n == 0) return true;
        out.append(buffer, (size_t)n);
    }
}

std::string encode(const std::vector<Flown>& legs) {
    std::string bytes;
    for (const Flown& f : legs) {
        int head[3] = {f.variant, (int)f.keys.size(), (int)f.text.size()};
        bytes.append((const char*)head, sizeof head);
        bytes.append((const char*)f.keys.data(), f.keys.size());
        bytes.append(f.text);
    }
    return bytes;
}

std::vector<Flown> decode(const std::string& bytes) {
    std::vector<Flown> legs;
    for (size_t at = 0; at + 3 * sizeof(int) <= bytes.size();) {
        int head[3];
        std::memcpy(head, bytes.data() + at, sizeof head);
        at += sizeof head;
        Flown f;
        f.variant = head[0];
        f.keys.assign(bytes.begin() + at, bytes.begin() + at + head[1]);
        at += (size_t)head[1];
        f.text.assign(bytes, at, (size_t)head[2]);
        at += (size_t)head[2];
        legs.push_back(f);
    }
    return legs;
}

// Runs work in a child process, which owns a copy of everything (the Game
// as it stands included), so whatever the work does to it, the caller's
// state is untouched. True with what the work wrote when it succeeded.
template <typename Work>
bool in_child(Work work, std::string& out) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::fflush(nullptr);
    pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (child == 0) {
        close(fds[0]);
        std::string bytes;
        bool ok = work(bytes) && write_all(fds[1], bytes.data(), bytes.size());
        _exit(ok ? 0 : 1);
    }
    close(fds[1]);
    out.clear();
    bool read_ok = read_all(fds[0], out);
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return read_ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The legs from i on, flown from game's state (the legs before i already
// flown). Every setting is tried for leg i, each in a child process; then
// the ways that worked are followed, quickest first, each again in a child
// that flies the rest of the route. Going back to try another way thus
// costs nothing.
// Where the furthest flight that failed is written, and for which route.
struct Unfinished {
    const Route* route = nullptr;
    std::string name;
    std::string path;
} unfinished;

std::string script_text(const Route& route, const std::string& name, const std::vector<Flown>& flown);

bool search_from(Game& game, const Route& route, size_t i, Tally& tally, std::vector<Flown>& so_far,
                 std::vector<Flown>& rest, int shoot_legs_added = 0);

// The speed of the enemy bullet at the ship (0, 0 when there is none).
void bullet_speed(const Game& g, int& vx, int& vy) {
    vx = vy = 0;
    List<Enemy> enemies(g.map->enemies);
    Enemy* e = nullptr;
    double best = 20 * 20;
    while (enemies.iterate(e)) {
        if (e->kind != ENEMY_BULLET) continue;
        double dx = e->x / SUB - g.ship_x / SUB, dy = e->y / SUB - g.ship_y / SUB;
        if (dx * dx + dy * dy >= best) continue;
        best = dx * dx + dy * dy;
        vx = e->vx;
        vy = e->vy;
    }
}

// The armed enemy that shot the ship down at (x, y): the one nearest to the
// line the bullet came along (bullet speed vx, vy), or simply the nearest
// when the speed is unknown. False when none is left.
bool enemy_near(const Game& g, int ship, int x, int y, int vx, int vy, Leg& leg) {
    List<Enemy> enemies(g.map->enemies);
    Enemy* e = nullptr;
    double best = 1e18;
    while (enemies.iterate(e)) {
        bool armed = e->kind == ENEMY_CANNON || e->kind == ENEMY_FAST_CANNON || e->kind == ENEMY_TURRET ||
                     e->kind == ENEMY_SMART_TURRET || e->kind == ENEMY_TANK;
        if (!armed || e->hit_points <= 0 || e->state == -1) continue;
        double dx = e->x + 8 - x, dy = e->y + 8 - y, d = dx * dx + dy * dy;
        double speed = std::sqrt((double)vx * vx + (double)vy * vy);
        if (speed > 0) {
            double back = -(dx * vx + dy * vy) / speed;  // how far back along the bullet's way
            if (back < 0) continue;
            double side = (dx * vy - dy * vx) / speed;
            d = side * side + back * 0.05;
        }
        if (d >= best) continue;
        best = d;
        leg.kind = LEG_SHOOT;
        leg.x = e->x + 8;
        leg.y = e->y + 8;
        int power = SHIP_SHOT_POWER[ship];
        leg.shots = (e->hit_points + power - 1) / power + 2;
        char text[80];
        std::snprintf(text, sizeof text, "shoot the gun at cell (%.0f, %.0f) that fired on the way", e->x / 16.0,
                      e->y / 16.0 - 8);
        leg.text = text;
    }
    return best < 1e18;
}

// Leg i flown with settings v from the Game's state, which it leaves at the
// leg's end; a failure is counted in the tally (and the furthest one kept
// for looking at).
bool try_leg(Game& game, const Route& route, size_t i, int v, Tally& tally, const std::vector<Flown>& so_far,
             Flown& f, bool& finished) {
    const Leg& leg = route.legs[i];
    const Leg* previous = i > 0 ? &route.legs[i - 1] : nullptr;
    const Leg* next = i + 1 < route.legs.size() ? &route.legs[i + 1] : nullptr;
    f.variant = v;
    f.text = leg.text;
    finished = false;
    std::string why;
    if (fly_leg(game, route.level.ship, previous, leg, next, v, f.keys, finished, why)) return true;
    tally.failures[i]++;
    if (why.rfind("shot down", 0) == 0) {
        tally.shot_down[i]++;
        tally.crash_x[i] = game.ship_x / SUBPIXELS;
        tally.crash_y[i] = game.ship_y / SUBPIXELS;
        bullet_speed(game, tally.bullet_vx[i], tally.bullet_vy[i]);
    }
    std::snprintf(tally.why[i], WHY_SIZE, "%s", why.c_str());
    if ((int)i > tally.furthest || tally.unfinished_written == 0) {
        // The flight so far and this failed leg, for looking at.
        std::vector<Flown> flight = so_far;
        flight.push_back(f);
        std::string text = script_text(route, unfinished.name, flight);
        text.insert(0, "# Unfinished: line " + std::to_string(leg.line) + ": " + why + "\n");
        if (!unfinished.path.empty() && write_file_bytes(unfinished.path, text)) tally.unfinished_written = 1;
    }
    if ((int)i >= tally.furthest) {
        tally.furthest = (int)i;
        tally.furthest_line = leg.line;
    }
    return false;
}

bool search_from(Game& game, const Route& route, size_t i, Tally& tally, std::vector<Flown>& so_far,
                 std::vector<Flown>& rest, int shoot_legs_added) {
    int shot_before = tally.shot_down[i];
    const Leg& leg = route.legs[i];
    const bool forking = tally.forking != 0;
    // In this process, every try starts from a copy of the Game as the leg
    // begins, and a way that worked keeps a copy of the Game at its end.
    std::unique_ptr<GameCheckpoint> start;
    if (!forking) start.reset(new GameCheckpoint(game));
    struct Way {
        Flown flown;
        bool finished;
        std::shared_ptr<GameCheckpoint> end;
    };
    std::vector<Way> ways;
    for (int v = 0; v < VARIANT_COUNT; v++) {
        if (__atomic_add_fetch(&tally.tries, 1, __ATOMIC_SEQ_CST) > tally.limit) return false;
        if (!forking) {
            if (v > 0) start->restore(game);
            Way way;
            if (try_leg(game, route, i, v, tally, so_far, way.flown, way.finished)) {
                if (!way.finished) way.end = std::make_shared<GameCheckpoint>(game);
                ways.push_back(way);
            }
            continue;
        }
        std::string bytes;
        bool ok = in_child(
            [&](std::string& out) {
                Flown f;
                bool finished = false;
                if (!try_leg(game, route, i, v, tally, so_far, f, finished)) return false;
                out = std::string(1, finished ? 'F' : '-') + encode({f});
                return true;
            },
            bytes);
        if (!ok || bytes.empty()) continue;
        std::vector<Flown> got = decode(bytes.substr(1));
        if (got.size() == 1) ways.push_back(Way{got[0], bytes[0] == 'F', nullptr});
    }
    // Quick and calm first: every step counts, and so does every step of
    // turning and every change of the keys, which make a flight look jumpy.
    auto cost = [](const Flown& f) {
        double c = (double)f.keys.size();
        for (size_t k = 0; k < f.keys.size(); k++) {
            if (f.keys[k] & (1 << DEMO_LEFT | 1 << DEMO_RIGHT)) c += 0.5;
            if (k > 0 && f.keys[k] != f.keys[k - 1]) c += 2;
        }
        return c;
    };
    std::stable_sort(ways.begin(), ways.end(), [&](const Way& a, const Way& b) { return cost(a.flown) < cost(b.flown); });
    for (const Way& way : ways) {
        if (way.finished) {
            rest = {way.flown};
            return true;
        }
        if (i + 1 == route.legs.size()) {
            tally.failures[i]++;
            std::snprintf(tally.why[i], WHY_SIZE, "the route ends before the level: end it with 'exit'");
            continue;
        }
        if (!forking) {
            way.end->restore(game);
            so_far.push_back(way.flown);
            std::vector<Flown> after;
            bool found = search_from(game, route, i + 1, tally, so_far, after);
            so_far.pop_back();
            if (!found) continue;
            rest = after;
            rest.insert(rest.begin(), way.flown);
            return true;
        }
        std::string bytes;
        bool ok = in_child(
            [&](std::string& out) {
                Uint8 array[KEY_COUNT];
                for (KeyMask m : way.flown.keys) {
                    fill_keys(m, array);
                    game.cycle(array);
                }
                std::vector<Flown> after;
                so_far.push_back(way.flown);
                if (!search_from(game, route, i + 1, tally, so_far, after)) return false;
                out = encode(after);
                return true;
            },
            bytes);
        if (!ok) continue;
        rest = decode(bytes);
        rest.insert(rest.begin(), way.flown);
        return true;
    }
    // Shot down on the way: silence the gun from where the leg begins, then
    // fly the leg again.
    if (!forking) start->restore(game);
    Leg shoot;
    if (tally.shot_down[i] > shot_before && shoot_legs_added < MAX_SHOOT_LEGS && route.legs.size() < (size_t)MAX_LEGS &&
        enemy_near(game, route.level.ship, tally.crash_x[i], tally.crash_y[i], tally.bullet_vx[i], tally.bullet_vy[i],
                   shoot)) {
        Route changed = route;
        shoot.line = leg.line;
        changed.legs.insert(changed.legs.begin() + (long)i, shoot);
        return search_from(game, changed, i, tally, so_far, rest, shoot_legs_added + 1);
    }
    return false;
}

std::string script_text(const Route& route, const std::string& name, const std::vector<Flown>& flown) {
    std::ostringstream s;
    size_t slash = name.rfind('/');
    s << "# Flown by the autopilot along " << name.substr(slash == std::string::npos ? 0 : slash + 1) << ".\n";
    s << demo_level_line(route.level) << "\n";
    s << "ship " << route.level.ship << "\n";
    for (size_t i = 0; i < flown.size(); i++) {
        s << "\n# " << flown[i].text << "\n";
        const std::vector<KeyMask>& keys = flown[i].keys;
        for (size_t j = 0; j < keys.size();) {
            size_t end = j;
            while (end < keys.size() && keys[end] == keys[j]) end++;
            DemoRun run;
            run.steps = (int)(end - j);
            for (int k = 0; k < DEMO_KEY_COUNT; k++) run.down[k] = (keys[j] >> k) & 1;
            s << demo_run_line(run) << "\n";
            j = end;
        }
    }
    return s.str();
}

}  // namespace

bool route_search(const Route& route, const std::string& name, const std::string& unfinished_path,
                  std::string& script, std::string& error, SearchReport* report) {
    Level level;
    level.ship = route.level.ship;
    if (!demo_level(route.level, level.map_file, level.fuel, error)) return false;
    std::unique_ptr<Game> game = level.start();
    if (!game->is_valid()) {
        error = "cannot load the tile sheets in graphics/";
        return false;
    }
    if (route.legs.size() > (size_t)MAX_LEGS) {
        error = "more than " + std::to_string(MAX_LEGS) + " legs";
        return false;
    }
    void* shared = mmap(nullptr, sizeof(Tally), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        error = "cannot share memory with the search's processes";
        return false;
    }
    Tally& tally = *new (shared) Tally();
    tally.limit = report != nullptr && report->budget > 0 ? report->budget : MAX_TRIES;
    tally.forking = report != nullptr && report->fork_checkpoints;
    std::vector<Flown> flown;
    unfinished.route = &route;
    unfinished.name = name;
    unfinished.path = unfinished_path;
    std::remove(unfinished_path.c_str());
    std::vector<Flown> so_far;
    bool found = search_from(*game, route, 0, tally, so_far, flown);
    for (size_t i = 0; i < route.legs.size() && report == nullptr; i++) {
        if (i >= flown.size() && tally.failures[i] == 0) continue;
        std::fprintf(stderr, "  line %d (%s):", route.legs[i].line, route.legs[i].text.c_str());
        if (i < flown.size())
            std::fprintf(stderr, " %zu steps with settings %d", flown[i].keys.size(), flown[i].variant);
        if (tally.failures[i] > 0) std::fprintf(stderr, "; %d failed tries, last: %s", tally.failures[i], tally.why[i]);
        std::fprintf(stderr, "\n");
    }
    int tries = tally.tries;
    if (report != nullptr) report->tries = std::min(tries, tally.limit);
    int limit = tally.limit;
    int furthest = tally.furthest;
    std::string furthest_why = tally.why[furthest];
    int furthest_line = tally.furthest_line;
    munmap(shared, sizeof(Tally));
    if (!found) {
        error = (tries > limit ? "gave up after " + std::to_string(limit) + " tries" : std::string("no way found")) +
                "; furthest: line " + std::to_string(furthest_line) + ": " + furthest_why +
                (unfinished_path.empty() ? std::string() : " (that flight is in " + unfinished_path + ")");
        return false;
    }
    // The furthest flight is for tracing a failed search; a win leaves none.
    if (!unfinished_path.empty()) std::remove(unfinished_path.c_str());
    int steps = 0;
    for (const Flown& f : flown) steps += (int)f.keys.size();
    if (report == nullptr)
        std::fprintf(stderr, "route flown in %d steps (%.1f s) after %d tries\n", steps, steps * 0.018, tries);
    script = script_text(route, name, flown);
    return true;
}

// ---------------------------------------------------------------- one leg, step by step

struct LegFlier::Flight {
    LegFlight flight;
};

LegFlier::LegFlier(const Leg& leg, int variant, int ship, const Leg* from, const Leg* next)
    : flight_(new Flight{LegFlight(leg, VARIANTS[variant % VARIANT_COUNT], ship, from, next)}) {}

LegFlier::~LegFlier() = default;

FlierKeys LegFlier::keys(const Game& game) { return flight_->flight.keys(game); }

FlierCheck LegFlier::check(const Game& game, int cycle_result) {
    Goal goal = flight_->flight.check(game, cycle_result);
    FlierCheck c;
    c.done = goal.done;
    c.finished = goal.finished;
    c.failed = goal.failed;
    c.crashed = goal.failed && (game.ship_state != 0 || (cycle_result != 0 && cycle_result != CYCLE_LEVEL_DONE));
    c.shot_down = c.crashed && goal.why.compare(0, 10, "shot down ") == 0;
    c.why = goal.why;
    return c;
}

int leg_flier_variants() { return VARIANT_COUNT; }
