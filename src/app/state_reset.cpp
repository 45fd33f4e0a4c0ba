// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/state_reset.h"

#include "packs/pack.h"
#include "packs/goals_table.h"
#include "replay/best_time.h"
#include "replay/progress.h"
#include "replay/replay_browser.h"
#include "replay/session.h"
#include "screens/backdrop.h"
#include "screens/browser_line.h"
#include "screens/choosepack.h"
#include "screens/level_preview.h"
#include "screens/levelselect.h"
#include "screens/mainmenu.h"
#include "screens/options_screen.h"
#include "screens/text_entry.h"
#include "screens/video_export.h"
#include "shell/chords.h"
#include "shell/globals.h"
#include "shell/options.h"
#include "shell/settings.h"
#include "util/cosmetic_random.h"

void reset_all_state() {
    session_end();  // frees current_game and closes replay_file: before the globals forget them
    backdrop_free();
    free_picture(ship_sheet);
    reset_globals();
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
    main_menu = MainMenuState{};
    chord_latch = ChordLatch{};
    options = Options{};
    options_screen = OptionsScreenState{};
    display_change_pending = false;
    video_export_reset();
    run_random = CosmeticRandom{};
}
