// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/music_choice.h"

#include "packs/pack.h"
#include "replay/session.h"
#include "shell/globals.h"
#include "shell/music.h"
#include "shell/music_table.h"
#include "shell/video.h"

namespace {
// Derives the wanted piece afresh from the screen state at every step and passes it on with a
// pause flag, so a screen change needs no music call of its own.
std::string piece_of(const std::string& map_file) { return music_piece_of_map(map_file, audio_available); }
}  // namespace

std::string music_choice() {
    switch (screen_state) {
        case STATE_LEVELINTRO:
        case STATE_GAME:
            // Also covers a level_count of -1, when no pack is loaded.
            if (current_level < 0 || current_level >= level_count) return TITLE_PIECE;
            return piece_of(level_map_file[current_level]);
        case STATE_REPLAY:
            return playback_map_name().empty() ? std::string(TITLE_PIECE) : piece_of(playback_map_name());
        case STATE_LEVELCOMPLETED:
            return music_state.asked.empty() ? std::string(TITLE_PIECE) : music_state.asked;
        default: return TITLE_PIECE;
    }
}

void music_step() {
    // game_paused counts only on these two screens, so a flag left set cannot pause the menus'
    // music.
    const bool shows_play = screen_state == STATE_GAME || screen_state == STATE_REPLAY;
    music_want(music_choice(), shows_play && game_paused);
}
