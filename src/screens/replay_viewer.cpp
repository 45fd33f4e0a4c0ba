// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/replay_viewer.h"

#include <SDL/SDL_mixer.h>

#include <algorithm>
#include <cstdio>

#include "play/game.h"
#include "play/game_checkpoint.h"
#include "replay/replay_file.h"
#include "replay/replay_film.h"
#include "replay/session.h"
#include "shell/globals.h"
#include "shell/keys.h"
#include "shell/options.h"
#include "shell/video.h"

// Plays a replay at several speeds, in single steps while paused, and with jumps both ways.
// play_step advances one recorded step and leaves checkpoints at regular intervals; a jump back
// restores one and plays forward from it, while a jump ahead simply plays on unseen. The game,
// level_frames and the position in replay_file must agree on the step, so a replay has to be
// opened before seeking or showing frames.
ReplayViewerState replay_viewer;

namespace {

// One recorded step, drawn as the viewer draws it, so the camera and the
// decoration go on exactly as when it is watched.
int play_step(SDL_Surface* surface) {
    int result = playback_frame();
    level_frames++;
    current_game->draw(surface, 320, 240);
    int step = level_frames;
    if (step % VIEWER_MARK_STEPS == 0 && result == 0) {
        auto& marks = replay_viewer.marks;
        // Steps replayed after a jump back meet their old marks again; the search keeps the list
        // sorted and free of duplicates.
        auto at = std::lower_bound(marks.begin(), marks.end(), step,
                                   [](const auto& mark, int s) { return mark.first < s; });
        if (at == marks.end() || at->first != step)
            marks.insert(at, {step, std::unique_ptr<GameCheckpoint>(new GameCheckpoint(*current_game))});
    }
    return result;
}

// Made on first use and kept until the reset. It can be null if SDL fails, and then a seek does
// nothing.
SDL_Surface* scratch() {
    if (replay_viewer.scratch == nullptr)
        replay_viewer.scratch = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    return replay_viewer.scratch;
}

}  // namespace

bool replay_viewer_open(const char* path) {
    replay_viewer_reset();
    int ship = 0, frames = 0;
    char map_name[REPLAY_MAP_NAME_SIZE];
    read_replay_info(path, ship, frames, map_name);
    if (!playback_open(path, CosmeticDraws::own(REPLAY_DRAWS_SEED))) return false;
    replay_viewer.length = frames;
    current_game->catch_hint = options.hints;
    current_game->show_door_lamps = options.hints;
    level_frames = 0;
    // A seek back relies on this mark, since it guarantees one at or before any target.
    replay_viewer.marks.push_back({0, std::unique_ptr<GameCheckpoint>(new GameCheckpoint(*current_game))});
    return true;
}

void replay_viewer_seek(int target) {
    auto& v = replay_viewer;
    // With a length of 500, a target of 520 becomes 499; a length of 0 gives 0.
    target = std::max(0, std::min(target, v.length - 1));
    if (target == level_frames || scratch() == nullptr) return;
    // The sounds of the steps played unseen would all come at once. Without
    // an open mixer (no sound card, or closed) there is nothing to stop.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    bool mixer = Mix_QuerySpec(&rate, &format, &channels) != 0;
    if (mixer) SDL_LockAudio();
    if (target < level_frames) {
        // Finds the first mark past the target, then steps back one. With marks at 0, 100 and 200,
        // target 150 restores 100 and replays 50 steps.
        auto mark = std::upper_bound(v.marks.begin(), v.marks.end(), target,
                                     [](int s, const auto& m) { return s < m.first; });
        --mark;  // the mark at 0 is always there
        mark->second->restore(*current_game);
        // The checkpoint restores the game but not the file position, so the file is moved to the
        // record of the mark's step.
        std::fseek(replay_file, REPLAY_HEADER_SIZE + (long)REPLAY_RECORD_SIZE * mark->first, SEEK_SET);
        level_frames = mark->first;
    }
    while (level_frames < target)
        if (play_step(scratch()) != 0) break;
    if (mixer) {
        // Halted before the audio is unlocked, so none of the queued sounds gets heard.
        Mix_HaltChannel(-1);
        SDL_UnlockAudio();
    }
}

int replay_viewer_frame(SDL_Surface* surface, const Uint8* keys, bool paused) {
    auto& v = replay_viewer;
    // Alt+1..4 size the window; they are no speeds.
    bool alt = keys[SDLK_LALT] || keys[SDLK_RALT];
    // Doubling and halving within these limits keep the speed at 1, 2 or 4.
    if (key_pressed(keys, SDLK_UP)) v.speed = std::min(4, v.speed * 2);
    if (key_pressed(keys, SDLK_DOWN)) v.speed = std::max(1, v.speed / 2);
    for (int speed : {1, 2, 4})
        if (!alt && key_pressed(keys, '0' + speed)) v.speed = speed;
    if (key_pressed(keys, SDLK_LEFT)) replay_viewer_seek(level_frames - VIEWER_JUMP_STEPS);
    if (key_pressed(keys, SDLK_RIGHT)) replay_viewer_seek(level_frames + VIEWER_JUMP_STEPS);
    int steps = paused ? (key_pressed(keys, SDLK_PERIOD) ? 1 : 0) : v.speed;
    int result = 0;
    for (int i = 0; i < steps && result == 0; i++) result = play_step(surface);
    // Without a step nothing has been drawn yet, so the standing game is drawn.
    if (steps == 0) current_game->draw(surface, 320, 240);
    return result;
}

void replay_viewer_reset() {
    // Freed by hand because the surface is a plain pointer; the marks free their checkpoints
    // themselves when the state is replaced.
    if (replay_viewer.scratch != nullptr) SDL_FreeSurface(replay_viewer.scratch);
    replay_viewer = ReplayViewerState();
}
