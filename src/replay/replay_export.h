// SPDX-License-Identifier: GPL-3.0-or-later
// A replay turned into an animated picture a little at a time, so that the
// game can keep its screen alive while it works and the tool can show
// progress: the film of the flight, every `every`-th step a frame.
#pragma once

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/animation.h"
#include "replay/replay_film.h"

struct ExportSettings {
    AnimationFormat format = AnimationFormat::WEBP;
    int scale = 1;               // each pixel a scale x scale block, 1..4
    int from_step = 0;           // the first step shown is from_step + 1
    int to_step = INT_MAX;       // the last step shown, at most the flight's end
    int every = 0;               // a frame every this many steps; 0: the format's default
};

// The default frame spacing: WebP every 2nd step (36 ms), GIF every 3rd
// (54 ms: its delays are hundredths, and browsers slow anything under 2),
// which keeps a minute of flight at scale 1 well under 10 MB.
int default_export_every(AnimationFormat format);

// The last picture of a film stays this long before it starts again, so the
// end of the flight can be seen.
constexpr int EXPORT_END_HOLD_MS = 1000;

// Seconds of flight (as "--from 12.5") to steps, rounded down; false for
// anything but a number of seconds from 0 to a day.
bool export_seconds_to_steps(const std::string& text, int& steps);

class ReplayExport {
public:
    // film must be ok(); total_steps is the flight's length in steps (for
    // the progress), as read_replay_info counts it.
    ReplayExport(std::unique_ptr<ReplayFilm> film, const ExportSettings& settings, int total_steps);

    // Plays up to max_steps more steps, adding the frames that fall in them.
    // False once the film is done or has failed.
    bool work(int max_steps);
    bool failed() const { return !error_text.empty(); }
    const std::string& error() const { return error_text; }
    // 0..1 of the steps to play.
    double progress() const;
    int frames_added() const { return encoder ? encoder->frames() : 0; }
    // The file's bytes once work() is done; empty and error() set on failure.
    std::vector<uint8_t> finish();

private:
    std::unique_ptr<ReplayFilm> film;
    ExportSettings settings;
    std::unique_ptr<AnimationEncoder> encoder;
    std::vector<uint32_t> pixels;
    int last_step;
    bool done = false;
    bool pending = false;  // a frame waits for its length to be known
    int pending_step = 0;
    std::string error_text;

    bool flush_pending(int duration_ms);
};
