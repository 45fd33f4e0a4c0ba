// SPDX-License-Identifier: GPL-3.0-or-later
// The replay viewer's controls beyond watching: Left and Right jump 5 s back
// or on, Up and Down (or 1, 2, 4) play at 1x, 2x or 4x, and while paused the
// full stop steps one frame. Without them it plays as it always has.
#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "util/units.h"

class GameCheckpoint;

// One jump: 5 seconds of flight.
constexpr int VIEWER_JUMP_STEPS = 5000 / STEP_MS;
// A copy of the Game is kept every this many steps played, so a jump back
// replays at most this many steps and a jump at most twice that.
constexpr int VIEWER_MARK_STEPS = VIEWER_JUMP_STEPS;

struct ReplayViewerState {
    int speed = 1;    // 1, 2 or 4 steps a frame
    int length = 0;   // the flight's steps, up to and with its ending one
    std::vector<std::pair<int, std::unique_ptr<GameCheckpoint>>> marks;  // by step
    SDL_Surface* scratch = nullptr;  // where skipped steps are drawn
};
extern ReplayViewerState replay_viewer;

// Opens path for the viewer as playback_open does, with the viewer's own
// generator; false when it cannot be played.
bool replay_viewer_open(const char* path);
// Plays the frame's steps (speed of them, or the jumps the keys ask for) and
// draws the last into surface; the recorded result of the last step played.
int replay_viewer_frame(SDL_Surface* surface, const Uint8* keys, bool paused);
// The viewer to the flight's step `target` (0 .. length - 1) by the kept
// copies and steps played unseen; what a jump does.
void replay_viewer_seek(int target);
void replay_viewer_reset();
