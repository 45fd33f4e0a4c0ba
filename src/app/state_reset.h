// SPDX-License-Identifier: GPL-3.0-or-later
// The one reset of everything the game changes while it runs.
#pragma once

// Ends the Game of the moment and the ghost's, closes their replay files,
// closes the display and the sound device if open, frees the screens'
// pictures, and puts every screen's and subsystem's state back to its start
// value: shell_state, key_bindings, pack_tables, replay_browser (with the
// info cache), best_time, choose_pack, text_entry, main_menu, chord_latch,
// the ghost, the recording, options, the configuration's place, the gamepad,
// the video modes, the last frame shown, the presents screen, the run's
// random generator, music_state (its piece stopped) and music_table. Only
// the font stays: the game loads it once at start.
// tests/app/state_symbols.txt lists every writable variable of the library;
// tests/app/check_state_symbols.sh fails on one it does not list.
void reset_all_state();
