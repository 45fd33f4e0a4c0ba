// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/chords.h"

#include <initializer_list>

#include "shell/globals.h"

// Turns key presses into single actions and keeps a held key from firing again. Each key in codes_
// has a latch, set when key_down returns its action and cleared by key_up or release_stale.
// hide_latched blanks latched keys in a key array, so that a chord's key is not also read as an
// ordinary press.
ChordLatch chord_latch;

namespace {
constexpr int KEY_RETURN = 13;
}  // namespace

const int ChordLatch::codes_[SLOTS] = {KEY_RETURN, '1', '2', '3', '4', 'g', 'm', KEY_F11};

bool key_is_bound(int code) {
    for (int k : {key_thrust, key_antithrust, key_left, key_right, key_fire, key_attractor, key_pause})
        if (k == code) return true;
    return false;
}

int ChordLatch::slot_of(int key) {
    for (int s = 0; s < SLOTS; s++)
        if (codes_[s] == key) return s;
    return -1;
}

ChordAction ChordLatch::key_down(int key, bool alt, Uint32 now) {
    if (key == KEY_F12) return CHORD_QUIT;
    int slot = slot_of(key);
    if (slot < 0) return CHORD_NONE;
    ChordAction action = CHORD_NONE;
    if (key == KEY_F11) {
        // A bound F11 belongs to the player's flight.
        if (!key_is_bound(KEY_F11)) action = CHORD_SCREENSHOT;
    } else if (alt) {
        // Besides these three only '1' to '4' can get here. Alt+3 gives CHORD_SCALE_1 + 2, so the
        // scale actions must be numbered in a row.
        if (key == KEY_RETURN) action = CHORD_TOGGLE_FULLSCREEN;
        else if (key == 'g') action = CHORD_GHOST;
        else if (key == 'm') action = CHORD_MUTE;
        else action = (ChordAction)(CHORD_SCALE_1 + (key - '1'));
    }
    if (action == CHORD_NONE || latched_[slot]) return CHORD_NONE;
    latched_[slot] = true;
    fired_at_[slot] = now;
    return action;
}

void ChordLatch::key_up(int key) {
    int slot = slot_of(key);
    if (slot >= 0) latched_[slot] = false;
}

void ChordLatch::release_stale(const Uint8* keys, Uint32 now) {
    for (int s = 0; s < SLOTS; s++) {
        // The unsigned difference stays right when the tick count wraps: fired at 0xFFFFFFF0, it
        // is 32 ms old at 0x10.
        if (latched_[s] && keys[codes_[s]] == 0 && (Uint32)(now - fired_at_[s]) >= CHORD_LATCH_MS)
            latched_[s] = false;
    }
}

bool ChordLatch::is_latched(int key) const {
    int slot = slot_of(key);
    return slot >= 0 && latched_[slot];
}

void ChordLatch::hide_latched(Uint8* keys) const {
    for (int s = 0; s < SLOTS; s++)
        if (latched_[s]) keys[codes_[s]] = 0;
}
