// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/replay_export.h"

#include <algorithm>

#include "util/decimal_word.h"
#include "util/units.h"

// Steps a replay film and feeds chosen pictures to an animation encoder. The constructor settles
// the frame spacing and the last step and may already leave an error, after which work does
// nothing. Each call of work plays some steps and keeps the newest picture pending until the next
// one, or the end, fixes its duration. Only when work has set done does finish hand out the
// encoded bytes.
int default_export_every(AnimationFormat format) { return format == AnimationFormat::GIF ? 3 : 2; }

bool export_seconds_to_steps(const std::string& text, int& steps) {
    size_t dot = text.find('.');
    std::string whole = text.substr(0, dot);
    std::string part = dot == std::string::npos ? "" : text.substr(dot + 1);
    int seconds = 0;
    // A bare ".5" is refused for its empty whole part, as is "12." for its empty fraction.
    if (whole.empty() || !decimal_word(whole, 0, 86400, seconds)) return false;
    if (dot != std::string::npos && (part.empty() || part.size() > 3)) return false;
    int thousandths = 0;
    // Missing digits count as zeros, so "12.5" gives 500 thousandths. That makes 12500 ms, which
    // at 18 ms a step is 694 steps.
    for (size_t i = 0; i < 3; i++) {
        char c = i < part.size() ? part[i] : '0';
        if (c < '0' || c > '9') return false;
        thousandths = thousandths * 10 + (c - '0');
    }
    long long ms = (long long)seconds * 1000 + thousandths;
    steps = (int)(ms / STEP_MS);
    return true;
}

ReplayExport::ReplayExport(std::unique_ptr<ReplayFilm> f, const ExportSettings& s, int total_steps)
    : film(std::move(f)), settings(s) {
    // Also keeps the remainder in work from dividing by zero.
    if (settings.every <= 0) settings.every = default_export_every(settings.format);
    last_step = std::min(settings.to_step, total_steps);
    encoder = animation_encoder(settings.format, 320 * settings.scale, 240 * settings.scale);
    if (!encoder) error_text = "cannot start the encoder";
    else if (settings.from_step >= last_step) error_text = "nothing to show: the flight ends before --from";
}

double ReplayExport::progress() const {
    if (done) return 1.0;
    // Without the test a last step of 0 would be a division by zero.
    return last_step <= 0 ? 1.0 : std::min(1.0, (double)film->frame() / last_step);
}

// A frame lasts until the next one is taken, so its length is known one
// frame late.
bool ReplayExport::flush_pending(int duration_ms) {
    if (!pending) return true;
    pending = false;
    if (!encoder->add_frame(pixels.data(), duration_ms)) {
        error_text = encoder->error();
        return false;
    }
    return true;
}

bool ReplayExport::work(int max_steps) {
    if (done || failed()) return false;
    for (int n = 0; n < max_steps; n++) {
        int result = film->step();
        int step = film->frame();
        if (result == -1) {
            // The file ends without a result: the last picture stays.
            done = flush_pending(EXPORT_END_HOLD_MS);
            return false;
        }
        bool end = result != 0 || step >= last_step;
        // With from_step 100 and every 3, steps 101, 104 and 107 are taken. If the film ends at
        // 108, that step is taken as well, and the picture of 107 lasts a single step.
        bool on_grid = (step - settings.from_step - 1) % settings.every == 0;
        if (step > settings.from_step && (on_grid || end)) {
            // Must come before the new pixels are fetched, since both pictures use the same
            // buffer.
            if (!flush_pending((step - pending_step) * STEP_MS)) return false;
            film->pixels(pixels, settings.scale);
            pending = true;
            pending_step = step;
        }
        if (end) {
            // If the encoder refuses the last picture, done stays false and error_text is set, so
            // finish returns nothing.
            done = flush_pending(EXPORT_END_HOLD_MS);
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> ReplayExport::finish() {
    if (failed() || !done) {
        if (!failed()) error_text = "the film is not finished";
        return {};
    }
    std::vector<uint8_t> bytes = encoder->finish();
    if (bytes.empty()) error_text = encoder->error();
    return bytes;
}
