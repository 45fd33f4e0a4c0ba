#include "shell/chords.h"

ChordLatch chord_latch;

namespace {
constexpr int KEY_RETURN = 13;
constexpr int KEY_F12 = 293;
}  // namespace

int ChordLatch::slot_of(int key) {
    if (key == KEY_RETURN) return 0;
    if (key >= '1' && key <= '4') return key - '1' + 1;
    return -1;
}

ChordAction ChordLatch::key_down(int key, bool alt, Uint32 now) {
    if (key == KEY_F12) return CHORD_QUIT;
    int slot = slot_of(key);
    if (slot < 0 || !alt) return CHORD_NONE;
    if (latched_[slot]) return CHORD_NONE;
    latched_[slot] = true;
    fired_at_[slot] = now;
    if (slot == 0) return CHORD_TOGGLE_FULLSCREEN;
    return (ChordAction)(CHORD_SCALE_1 + slot - 1);
}

void ChordLatch::key_up(int key) {
    int slot = slot_of(key);
    if (slot >= 0) latched_[slot] = false;
}

void ChordLatch::release_stale(const Uint8* keys, Uint32 now) {
    static const int codes[SLOTS] = {KEY_RETURN, '1', '2', '3', '4'};
    for (int s = 0; s < SLOTS; s++) {
        if (latched_[s] && keys[codes[s]] == 0 && (Uint32)(now - fired_at_[s]) >= CHORD_LATCH_MS)
            latched_[s] = false;
    }
}

bool ChordLatch::is_latched(int key) const {
    int slot = slot_of(key);
    return slot >= 0 && latched_[slot];
}
