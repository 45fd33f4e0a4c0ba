// SPDX-License-Identifier: GPL-3.0-or-later
// The map's passive machinery: doors worked by switches or by taking the
// ball, and the fuel stations.
#include "world/map.h"

namespace {

// A moving door turns back at once; a still one opens from closed and
// closes from any other opening, so a file value of 1..13 counts as open.
void toggle_door(Door* d) {
    if (d->motion != 0)
        d->motion = -d->motion;
    else
        d->motion = d->opening == 0 ? 1 : -1;
}

}  // namespace

void Map::press_switch(int px, int py) {
    Switch* candidate = nullptr;
    long long candidate_d = 0;
    List<Switch> view(switches);
    Switch* s;
    while (view.iterate(s)) {
        long long dx = (long long)px - (16LL * s->x + 8);
        long long dy = (long long)py - (16LL * s->y + 8);
        long long d = dx * dx + dy * dy;
        // Only a strictly nearer switch replaces the candidate.
        if ((candidate == nullptr && d < 64) || (candidate != nullptr && d < candidate_d)) {
            candidate = s;
            candidate_d = d;
        }
    }
    if (candidate == nullptr) return;
    // A lit switch works again: each bounce toggles its doors.
    candidate->lit = SWITCH_LIT_FRAMES;
    map_play_sound(switch_sound);
    List<Door> doors_view(doors);
    Door* d;
    while (doors_view.iterate(d)) {
        if (d->link == candidate->number) toggle_door(d);
    }
}

void Map::toggle_ball_doors() {
    List<Door> view(doors);
    Door* d;
    while (view.iterate(d)) {
        if (d->link == 0) toggle_door(d);
    }
}

bool Map::on_fuel_station(int px, int py) const {
    List<FuelStation> view(fuel_stations);
    FuelStation* f;
    while (view.iterate(f)) {
        long long left = 16LL * f->x, top = 16LL * f->y;
        if (left <= px && px < left + 32 && top <= py && py < top + 32) return true;
    }
    return false;
}
