// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/game_sounds.h"

#include "play/game.h"
#include "shell/globals.h"

// The chunks belong to the closed audio device, so the Game of the moment
// lets go of them and loads them again once the device is back.
void game_sounds_released() {
    if (current_game != nullptr) current_game->free_sounds();
}

void game_sounds_restored() {
    if (current_game != nullptr) current_game->load_sounds();
}
