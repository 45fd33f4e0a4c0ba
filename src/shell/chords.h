// SPDX-License-Identifier: GPL-3.0-or-later
// The key chords that work on every screen: F12 quits, Alt+Return toggles
// full screen, Alt+1..4 set the window's scale factor, Alt+G shows the ghost
// of the best run, Alt+M mutes, and F11 takes a screenshot unless F11 is one
// of the player's bound keys.
#pragma once

#include <SDL/SDL.h>

enum ChordAction {
    CHORD_NONE,
    CHORD_QUIT,
    CHORD_TOGGLE_FULLSCREEN,
    CHORD_SCALE_1,
    CHORD_SCALE_2,
    CHORD_SCALE_3,
    CHORD_SCALE_4,
    CHORD_GHOST,
    CHORD_MUTE,
    CHORD_SCREENSHOT,
};

constexpr int KEY_F11 = 292;
constexpr int KEY_F12 = 293;

// True when code is one of the seven bound keys.
bool key_is_bound(int code);

// A chord key that fired stays latched until it is released, so a held
// chord fires once: after the display restarts, the window system reports
// the still-held key as a fresh press, and key repeat does the same.
class ChordLatch {
public:
    // Result of one key-down (alt = either Alt key held at that moment).
    ChordAction key_down(int key, bool alt, Uint32 now);
    void key_up(int key);
    // Releases latches whose key has been seen up for long enough; keys is
    // the key-state array.
    void release_stale(const Uint8* keys, Uint32 now);
    // Latched keys are hidden from the screens until released.
    bool is_latched(int key) const;
    // Clears every latched key in a key-state array.
    void hide_latched(Uint8* keys) const;

private:
    static constexpr int SLOTS = 8;  // Return, 1..4, g, m, F11
    static const int codes_[SLOTS];
    static int slot_of(int key);
    bool latched_[SLOTS] = {};
    Uint32 fired_at_[SLOTS] = {};
};

// How long a latched key must have been fired before a key-state array that
// shows it up may release it (covers a release whose key-up event the
// restarted display never delivered).
constexpr Uint32 CHORD_LATCH_MS = 1000;

// The one latch of the running game.
extern ChordLatch chord_latch;
