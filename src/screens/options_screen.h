// SPDX-License-Identifier: GPL-3.0-or-later
// O from the main menu: every setting of shell/settings.h, one row each.
#pragma once

struct OptionsScreenState {
    int row = 0;              // the selected row, kept while the game runs
    bool redefining = false;  // the key redefinition was opened from here
};
extern OptionsScreenState options_screen;

// Where the key redefinition goes when it is done: back here when it was
// opened from here, otherwise the main menu.
void options_screen_after_redefinition();
