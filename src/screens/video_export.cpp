// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/video_export.h"

#include <cstdio>

#include "gfx/font.h"
#include "gfx/pixel.h"
#include "replay/replay_export.h"
#include "replay/video_file.h"
#include "screens/fade.h"
#include "shell/keys.h"
#include "shell/options.h"

// Turns a replay into a WebP film over many frames, with its whole state in video_export.
// video_export_start opens the replay and fills work, and video_export_step then does a share of
// it each frame; an export counts as running for as long as work is not null. Failure, cancelling
// and completion all go through finish_with, which drops the work and leaves a message for
// video_export_draw_message.
VideoExportState video_export;

namespace {

void finish_with(const std::string& message) {
    // This destroys the ReplayExport, so a caller must not touch its reference to it afterwards.
    video_export.work.reset();
    video_export.message = message;
    video_export.message_steps = VIDEO_EXPORT_MESSAGE_STEPS;
}

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = (char)(c - 'a' + 'A');
    return text;
}

void draw_bar(SDL_Surface* surface, double progress) {
    SDL_Rect box = {40, 96, 240, 48};
    dim(surface, 0.4f, &box);
    Uint32 white = SDL_MapRGB(surface->format, 255, 255, 255);
    Uint32 red = SDL_MapRGB(surface->format, 255, 0, 0);
    draw_rect_outline(surface, box.x, box.y, box.w, box.h, white);
    font_print_centered(160, 101, "EXPORTING VIDEO", surface);
    draw_rect_outline(surface, 52, 113, 216, 10, white);
    // The progress is a share from 0 to 1: at 0.5 the bar is 106 of its 212 pixels wide. More than
    // 1 would draw past the outline.
    SDL_Rect fill = {54, 115, (Uint16)(212 * progress), 6};
    SDL_FillRect(surface, &fill, red);
    font_print_centered(160, 131, "ESCAPE CANCELS", surface);
}

}  // namespace

bool video_export_start(const std::string& replay_path) {
    // An older export is dropped first, so a start that fails leaves none running.
    video_export.work.reset();
    int ship = 0, total = 0;
    char map_name[REPLAY_MAP_NAME_SIZE];
    read_replay_info(replay_path.c_str(), ship, total, map_name);
    FILE* file = replay_open_for_reading(replay_path.c_str());
    ReplayHeader header;
    if (file == nullptr || !replay_read_header(file, header)) {
        // Closed here only when the header cannot be read. Otherwise the file is handed to
        // ReplayFilm and this function does not touch it again.
        if (file != nullptr) std::fclose(file);
        std::fprintf(stderr, "%s: cannot export: not a replay the game can play\n", replay_path.c_str());
        finish_with("CANNOT EXPORT THIS REPLAY");
        return false;
    }
    std::unique_ptr<ReplayFilm> film(new ReplayFilm(file, header, options.hints));
    if (!film->ok()) {
        std::fprintf(stderr, "%s: cannot export: %s\n", replay_path.c_str(), film->error().c_str());
        finish_with("CANNOT EXPORT THIS REPLAY");
        return false;
    }
    ExportSettings settings;
    video_export.work.reset(new ReplayExport(std::move(film), settings, total));
    if (video_export.work->failed()) {
        std::fprintf(stderr, "%s: cannot export: %s\n", replay_path.c_str(), video_export.work->error().c_str());
        finish_with("CANNOT EXPORT THIS REPLAY");
        return false;
    }
    video_export.name = video_base_name(replay_path);
    // Ends an older message early, so that it does not stay up while the new film is made.
    video_export.message_steps = 0;
    return true;
}

bool video_export_running() { return video_export.work != nullptr; }

void video_export_step(SDL_Surface* surface, const Uint8* keys) {
    // Call this only while video_export_running() is true, since work is dereferenced without a
    // test.
    ReplayExport& work = *video_export.work;
    if (key_pressed(keys, SDLK_ESCAPE)) {
        finish_with("EXPORT CANCELLED");
        return;
    }
    if (!work.work(VIDEO_EXPORT_STEPS_PER_FRAME)) {
        std::vector<uint8_t> bytes = work.finish();
        // Kept as a copy because finish_with destroys the work. No bytes or a failed save both
        // leave saved empty and end in the same message.
        std::string reason = work.error(), saved;
        if (!bytes.empty()) saved = save_video("videos", video_export.name, "webp", bytes, reason);
        if (saved.empty()) {
            std::fprintf(stderr, "videos/%s.webp: cannot export: %s\n", video_export.name.c_str(), reason.c_str());
            finish_with("VIDEO NOT SAVED");
        } else {
            finish_with("SAVED " + upper(saved));
        }
        return;
    }
    draw_bar(surface, work.progress());
}

void video_export_draw_message(SDL_Surface* surface) {
    if (video_export.message_steps <= 0) {
        font_print_centered(160, 6, "E - EXPORT VIDEO", surface);
        return;
    }
    // Counted per draw, so the message lasts as many drawn frames as message_steps was set to.
    video_export.message_steps--;
    font_print_centered(160, 6, video_export.message.c_str(), surface);
}

void video_export_reset() {
    video_export.work.reset();
    video_export = VideoExportState();
}
