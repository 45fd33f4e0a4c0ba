// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/state_reset.h"

#include "app/app.h"

#include "packs/pack.h"
#include "packs/goals_table.h"
#include "replay/best_time.h"
#include "replay/progress.h"
#include "replay/replay_browser.h"
#include "replay/session.h"
#include "screens/backdrop.h"
#include "screens/browser_line.h"
#include "screens/choosepack.h"
#include "screens/ghost.h"
#include "screens/level_preview.h"
#include "screens/levelselect.h"
#include "screens/mainmenu.h"
#include "screens/options_screen.h"
#include "screens/replay_viewer.h"
#include "screens/screens.h"
#include "screens/text_entry.h"
#include "screens/video_export.h"
#include "shell/chords.h"
#include "shell/config.h"
#include "shell/gamepad.h"
#include "shell/globals.h"
#include "shell/music.h"
#include "shell/music_table.h"
#include "shell/options.h"
#include "shell/settings.h"
#include "shell/video.h"
#include "util/cosmetic_random.h"

// Returns the program to its start state through each subsystem's own reset or by assigning a
// fresh state struct. The order matters at the top: the sessions, the display and the pictures are
// released while the globals still refer to them, and only then does reset_globals run. State
// added to the game needs its own line here.
void reset_all_state() {
    session_end();  // frees current_game and closes replay_file: before the globals forget them
    ghost_end();
    video_reset();  // closes the display, if open, before the globals forget the window
    gamepad_reset();
    backdrop_free();
    free_picture(ship_sheet);
    reset_globals();
    // Assigning a fresh struct restores its member initialisers, so a field added to one of these
    // structs is reset without a change here.
    pack_tables = PackTables{};
    browser_reset();
    best_time = BestTimeState{};
    progress = ProgressState{};
    goals = GoalsState{};
    level_previews_free();
    level_select = LevelSelectState{};
    browser_line = BrowserLineState{};
    choose_pack_reset();
    text_entry = TextEntryState{};
    main_menu_reset();
    chord_latch = ChordLatch{};
    options = Options{};
    options_screen = OptionsScreenState{};
    display_change_pending = false;
    video_export_reset();
    replay_viewer_reset();
    run_random = CosmeticRandom{};
    config_files = ConfigFiles{};
    // The last frame shown is private to app.cpp and can only be cleared through this call.
    app_reset();
    presents_reset();
    config_display_chosen();  // a display from the command line is forgotten
    music_reset();
    music_table_reset();
}
