// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/game_checkpoint.h"

#include <cstring>

namespace {

// Copies a Game's play state by value and later writes it back. The constructor takes the plain
// fields, the fixed arrays and, through g.map, the map's grid and records, with copy_of flattening
// each linked list into a vector. restore writes the same set back and has refill build the lists
// again. A field added to the checkpoint needs a line in both the constructor and restore, or play
// goes on with a mix of two moments.
template <typename T>
std::vector<T> copy_of(const List<T>& list) {
    std::vector<T> out;
    // The records are copied, not the pointers to them, so later play cannot change the
    // checkpoint. An empty list gives an empty vector.
    for (const ListNode<T>* n = list.head; n != nullptr; n = n->next) out.push_back(*n->data);
    return out;
}

// The list made anew from the copies, in their order; the old records go.
template <typename T>
void refill(List<T>& list, const std::vector<T>& copies) {
    list.clear();
    // The list gets new records and the vector keeps its own, so one checkpoint can be restored
    // many times. Pointers to earlier records must not be kept across a restore.
    for (const T& t : copies) list.add(new T(t));
}

}  // namespace

GameCheckpoint::GameCheckpoint(const Game& g)
    : ship_state(g.ship_state),
      ship_frame(g.ship_frame),
      ship_x(g.ship_x),
      ship_y(g.ship_y),
      ship_angle(g.ship_angle),
      ship_vx(g.ship_vx),
      ship_vy(g.ship_vy),
      attractor_frame(g.attractor_frame),
      ship_type(g.ship_type),
      beam_count(g.beam_count),
      ball_state(g.ball_state),
      ball_x(g.ball_x),
      ball_y(g.ball_y),
      ball_vx(g.ball_vx),
      ball_vy(g.ball_vy),
      camera_x(g.camera_x),
      camera_y(g.camera_y),
      fuel(g.fuel),
      fade(g.fade),
      fade_mode(g.fade_mode),
      start_sound_pending(g.start_sound_pending),
      fuel_used(g.fuel_used),
      shots_fired(g.shots_fired),
      shots_hit(g.shots_hit),
      enemies_destroyed(g.enemies_destroyed),
      bullets(copy_of(g.bullets)),
      draws(g.draws),
      hint_caught_frames(g.hint_caught_frames) {
    std::memcpy(last_keys, g.last_keys, sizeof last_keys);
    std::memcpy(beam_x, g.beam_x, sizeof beam_x);
    std::memcpy(beam_y, g.beam_y, sizeof beam_y);
    std::memcpy(beam_rate, g.beam_rate, sizeof beam_rate);
    std::memcpy(beam_colour, g.beam_colour, sizeof beam_colour);
    const Map& m = *g.map;
    anim_tick = m.anim_tick;
    anim_phase = m.anim_phase;
    // The cast makes the product a size_t: 50000 x 50000 cells is 2500000000, too much for a
    // 32-bit int.
    grid.assign(m.grid, m.grid + (size_t)m.width * m.height);
    enemies = copy_of(m.enemies);
    doors = copy_of(m.doors);
    switches = copy_of(m.switches);
    fuel_stations = copy_of(m.fuel_stations);
    smoke = copy_of(m.smoke);
    smoke_sources = copy_of(m.smoke_sources);
}

void GameCheckpoint::restore(Game& g) const {
    std::memcpy(g.last_keys, last_keys, sizeof last_keys);
    g.draws = draws;
    g.hint_caught_frames = hint_caught_frames;
    g.ship_state = ship_state;
    g.ship_frame = ship_frame;
    g.ship_x = ship_x;
    g.ship_y = ship_y;
    g.ship_angle = ship_angle;
    g.ship_vx = ship_vx;
    g.ship_vy = ship_vy;
    g.attractor_frame = attractor_frame;
    g.ship_type = ship_type;
    g.beam_count = beam_count;
    std::memcpy(g.beam_x, beam_x, sizeof beam_x);
    std::memcpy(g.beam_y, beam_y, sizeof beam_y);
    std::memcpy(g.beam_rate, beam_rate, sizeof beam_rate);
    std::memcpy(g.beam_colour, beam_colour, sizeof beam_colour);
    g.ball_state = ball_state;
    g.ball_x = ball_x;
    g.ball_y = ball_y;
    g.ball_vx = ball_vx;
    g.ball_vy = ball_vy;
    g.camera_x = camera_x;
    g.camera_y = camera_y;
    g.fuel = fuel;
    g.fade = fade;
    g.fade_mode = fade_mode;
    g.start_sound_pending = start_sound_pending;
    g.fuel_used = fuel_used;
    g.shots_fired = shots_fired;
    g.shots_hit = shots_hit;
    g.enemies_destroyed = enemies_destroyed;
    refill(g.bullets, bullets);
    Map& m = *g.map;
    m.anim_tick = anim_tick;
    m.anim_phase = anim_phase;
    // A grid of another size is left as it is, since copying could run past the end of m.grid.
    // Only the cell count is compared, so giving the right map remains the caller's duty.
    if (grid.size() == (size_t)m.width * m.height) std::copy(grid.begin(), grid.end(), m.grid);
    refill(m.enemies, enemies);
    refill(m.doors, doors);
    refill(m.switches, switches);
    refill(m.fuel_stations, fuel_stations);
    refill(m.smoke, smoke);
    refill(m.smoke_sources, smoke_sources);
}
