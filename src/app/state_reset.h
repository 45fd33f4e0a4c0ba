// SPDX-License-Identifier: GPL-3.0-or-later
// The one reset of everything the game changes while it runs.
#pragma once

// Ends the Game of the moment and closes its replay file, frees the screens'
// pictures, and puts every screen's and subsystem's state back to its start
// value: shell_state, key_bindings, pack_tables, replay_browser (with the
// info cache), best_time, choose_pack, text_entry, main_menu,
// chord_latch, music_state (its piece stopped) and music_table. The font, the window and the audio device stay: the
// application opens them once and closes them itself.
void reset_all_state();
