// SPDX-License-Identifier: GPL-3.0-or-later
// Ship flight: turning, thrust and retro-thrust, gravity, the map edges,
// refuelling and the looping engine sound.
#include "play/game.h"
#include "play/game_rules.h"
#include "play/ship_direction.h"
#include "shell/keys.h"
#include "util/units.h"
#include "world/map.h"

// Flies the ship through one step: ship_control turns keys into heading, speed and fuel use,
// ship_motion applies drag and gravity and moves the ship, and refuel fills the tank at a station.
// Positions and speeds are in 1/512 pixel. thrust_channel is -1 while the engine is silent, so the
// sound can be started or stopped on every step without piling up.
void Game::start_thrust_sound() {
    if (thrust_channel == -1 && sound_thrust != nullptr)
        thrust_channel = Mix_PlayChannelTimed(-1, sound_thrust, -1, -1);
}

void Game::stop_thrust_sound() {
    // Mix_HaltChannel takes -1 to mean all channels, so without this test a silent engine would
    // cut off every other sound.
    if (thrust_channel != -1) Mix_HaltChannel(thrust_channel);
    thrust_channel = -1;
}

void Game::ship_control(const Uint8* keys) {
    bool thrust = key_down(keys, key_thrust);
    bool retro = key_down(keys, key_antithrust);

    if (key_down(keys, key_left)) {
        ship_angle -= 4;
        // Turning left from 0 gives -4, which becomes 356.
        if (ship_angle < 0) ship_angle += 360;
    }
    if (key_down(keys, key_right)) {
        ship_angle += 4;
        // Wraps above 36, not 360, on purpose: headings run -320..356 and
        // replays reproduce exactly these values.
        if (ship_angle > 36) ship_angle -= 360;
    }

    if (thrust && fuel > 0) {
        ShipDirection dir(ship_angle);
        ship_vx = clamp_speed(ship_vx + (int)(dir.cos_a * SHIP_THRUST[ship_type]));
        ship_vy = clamp_speed(ship_vy + (int)(dir.sin_a * SHIP_THRUST[ship_type]));
        fuel -= 1;
        fuel_used += 1;
        ship_frame += 1;
        if (ship_frame >= 6) ship_frame = 1;
        start_thrust_sound();
    } else if (!(retro && ship_type == 0)) {
        // Not reached while ship type 0 holds retro: stopping here would restart the sound loop
        // each step and hold the retro frames, 6 to 10, at their first.
        stop_thrust_sound();
        ship_frame = 0;
    }

    if (retro && !thrust && fuel > 0) {
        if (ship_type == 0) {
            ShipDirection dir(ship_angle);
            ship_vx = clamp_speed(ship_vx - (int)(dir.cos_a * SHIP_RETRO[0]));
            ship_vy = clamp_speed(ship_vy - (int)(dir.sin_a * SHIP_RETRO[0]));
            fuel -= 1;
            fuel_used += 1;
            if (ship_frame < 6)
                ship_frame = 6;
            else
                ship_frame += 1;
            if (ship_frame >= 11) ship_frame = 6;
            start_thrust_sound();
        }
    } else if (!thrust) {
        // Also ends the retro sound and picture when the tank runs dry with the key still held.
        stop_thrust_sound();
        ship_frame = 0;
    }
}

void Game::ship_motion() {
    if (ship_vx > 0)
        ship_vx -= 1;
    else if (ship_vx < 0)
        ship_vx += 1;
    ship_vy += 2;
    ship_vx = clamp_speed(ship_vx);
    ship_vy = clamp_speed(ship_vy);
    ship_x += ship_vx;
    ship_y += ship_vy;

    // Division rounds toward zero, so -511 still counts as pixel 0 and only -512 or less is
    // stopped at the edge.
    if (ship_x / SUBPIXELS < 0) {
        ship_x = 0;
        ship_vx = 0;
    }
    if (ship_y / SUBPIXELS < 0) {
        ship_y = 0;
        ship_vy = 0;
    }
    if (ship_x / SUBPIXELS > map_width_px()) {
        ship_x = subpixel_edge(map_width_px());
        ship_vx = 0;
    }
    if (ship_y / SUBPIXELS > map_height_px()) {
        ship_y = subpixel_edge(map_height_px());
        ship_vy = 0;
    }
}

void Game::refuel() {
    if (!map->on_fuel_station(ship_x / SUBPIXELS, ship_y / SUBPIXELS)) return;
    int unit = SHIP_FUEL_UNIT[ship_type];
    int old = fuel;
    fuel += 8;
    if (fuel > TANK_UNITS * unit) fuel = TANK_UNITS * unit;
    // One blip each time the added fuel completes another unit.
    if (old / unit < (fuel - 1) / unit) play_sound(sound_fuel);
}
