// SPDX-License-Identifier: GPL-3.0-or-later
// E in the replay browser: the selected replay exported as an animated WebP
// into videos/ of the game folder, a little of it every step so the screen
// stays alive, with a bar that fills and Escape to cancel.
#pragma once

#include <SDL/SDL.h>

#include <memory>
#include <string>

class ReplayExport;

// Flight steps exported per screen step: about 8 ms of work here, so a
// minute of flight is filmed in some 7 seconds.
constexpr int VIDEO_EXPORT_STEPS_PER_FRAME = 8;
// How long the line saying where the film went stays.
constexpr int VIDEO_EXPORT_MESSAGE_STEPS = 150;

struct VideoExportState {
    std::unique_ptr<ReplayExport> work;
    std::string name;     // the film's name without its ending
    std::string message;  // what became of the last export
    int message_steps = 0;
};
extern VideoExportState video_export;

// Starts filming replay_path; false (and the message says why) when it
// cannot be played.
bool video_export_start(const std::string& replay_path);
bool video_export_running();
// One step of an export in progress: some of the work, the bar drawn over
// the screen, Escape cancels (nothing is written). When the film is done it
// is saved and the message says where.
void video_export_step(SDL_Surface* surface, const Uint8* keys);
// The line above the browser's title: where the last film went while that
// lasts, else the key that makes one.
void video_export_draw_message(SDL_Surface* surface);
void video_export_reset();
