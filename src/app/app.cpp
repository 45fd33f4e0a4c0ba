// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/app.h"

#include <SDL/SDL.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "app/game_arguments.h"
#include "app/game_sounds.h"
#include "app/screen_machine.h"
#include "gfx/font.h"
#include "packs/pack.h"
#include "replay/progress.h"
#include "shell/chords.h"
#include "shell/config.h"
#include "shell/data_dirs.h"
#include "shell/frame_cache.h"
#include "shell/gamepad.h"
#include "shell/globals.h"
#include "shell/options.h"
#include "shell/screenshot.h"
#include "shell/settings.h"
#include "shell/step_clock.h"
#include "shell/video.h"
#include "util/command_line.h"

namespace {

// The frame last shown in the window, so an unchanged one is not sent again.
FrameCache shown_frame;

int fail(const char* what) {
    std::fprintf(stderr, "vexorb: %s\n", what);
    return 1;
}

// Sets the mode of fullscreen and scale_factor. A display change happens in
// the running display, except where the video code asks for a restart:
// video, audio and the Game's sounds then go down and come back up. False
// when the new mode cannot be set.
bool set_mode_now() {
    bool restart = video_needs_restart(fullscreen);
    if (restart) {
        video_shutdown();
        game_sounds_released();
    }
    window_surface = restart ? video_init(fullscreen) : video_change_mode(fullscreen);
    if (window_surface == nullptr) return false;
    if (restart) {
        gamepad_open();
        game_sounds_restored();
    }
    shown_frame.invalidate();
    return true;
}

bool change_mode(ChordAction action) {
    // The restart test compares the wanted mode with the one shown, so the
    // globals may change first.
    if (action == CHORD_TOGGLE_FULLSCREEN)
        fullscreen = !fullscreen;
    else
        scale_factor = 1 + (action - CHORD_SCALE_1);
    if (!set_mode_now()) return false;
    config_display_chosen();
    config_save();
    return true;
}

// The chords that change a setting of options.cfg or take a screenshot.
void run_setting_chord(ChordAction action) {
    if (action == CHORD_SCREENSHOT) {
        screenshot_take(screen_surface, video_current_layout().factor);
        return;
    }
    if (action == CHORD_GHOST) options.ghost = !options.ghost;
    if (action == CHORD_MUTE) {
        options.mute = !options.mute;
        options_apply_volume();
    }
    options_save();
}

}  // namespace

bool app_handle_events(bool& quit) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (gamepad_event(event)) continue;
        if (event.type == SDL_QUIT) {
            quit = true;
        } else if (event.type == SDL_VIDEOEXPOSE || event.type == SDL_ACTIVEEVENT) {
            shown_frame.invalidate();
        } else if (event.type == SDL_KEYDOWN) {
            // The modifiers the key came with: by the time the event is read
            // a quick chord may have let go of Alt already.
            bool alt = ((event.key.keysym.mod | SDL_GetModState()) & KMOD_ALT) != 0;
            ChordAction action = chord_latch.key_down(event.key.keysym.sym, alt, SDL_GetTicks());
            if (action == CHORD_QUIT)
                quit = true;
            else if (action == CHORD_GHOST || action == CHORD_MUTE || action == CHORD_SCREENSHOT)
                run_setting_chord(action);
            else if (action != CHORD_NONE && !change_mode(action))
                return false;
        } else if (event.type == SDL_KEYUP) {
            chord_latch.key_up(event.key.keysym.sym);
        }
    }
    chord_latch.release_stale(SDL_GetKeyState(nullptr), SDL_GetTicks());
    return true;
}

int vexorb_main(int argc, char** argv) {
    GameArguments args;
    int read = game_arguments_read(argc, argv, args);
    if (read != COMMAND_GO_ON) return read;
    // The data is found complete before anything is written anywhere.
    if (!enter_run_folder(running_executable())) return 1;
    if (!game_arguments_pack_found(args)) return 2;
    // Without these folders every attempt would silently go unrecorded.
    mkdir("replays", 0755);
    mkdir("high", 0755);
    struct stat config_stat;
    bool first_start = stat(config_path, &config_stat) != 0 && errno == ENOENT;
    if (!config_load()) config_save();
    options_load();
    if (args.window || args.fullscreen || args.scale != 0) {
        bool run_fullscreen = fullscreen;
        int run_scale = scale_factor;
        game_arguments_apply_display(args, run_fullscreen, run_scale);
        config_display_for_this_run(run_fullscreen, run_scale);
    }
    if (!args.pack.empty()) std::snprintf(pack_file_name, sizeof pack_file_name, "%s", args.pack.c_str());
    // The first start that keeps progress takes it from the best times.
    progress_table();

    Uint32 step_time = SDL_GetTicks();
    window_surface = video_init(fullscreen);
    if (window_surface == nullptr) return fail("cannot open the video display");
    if (first_start) {
        // Full screen stays the first mode; the window it toggles to is
        // sized for this desktop once, then read from the file as it stands.
        int desktop_w = 0, desktop_h = 0;
        video_desktop_size(desktop_w, desktop_h);
        scale_factor = first_window_factor(desktop_w, desktop_h);
        config_save();
    }
    gamepad_open();
    if (!font_load()) {
        video_close();
        return fail("cannot load graphics/font3.pcx");
    }

    int status = 0;
    bool quit = false;
    while (!quit) {
        if (!app_handle_events(quit)) {
            font_free();
            return fail("cannot set the new display mode");
        }
        if (quit) break;
        Uint32 now = SDL_GetTicks();
        // An assist speed stretches the grid of the level in play (menus
        // and the screens between levels keep theirs); a step is the same step.
        Uint32 period = (Uint32)(screen_state == STATE_GAME ? assist_step_ms(options.assist) : STEP_MS);
        if (step_clock_due(now, step_time, period)) {
            bool ok = screen_cycle(screen_surface, screen_width, screen_height);
            if (!ok) {
                quit = true;
                if (level_count == -1) {
                    std::fprintf(stderr, "vexorb: cannot read the level pack maps/%s\n", pack_file_name);
                    status = 1;
                }
            }
            // The options screen changed the display (and saved it).
            if (ok && display_change_pending) {
                display_change_pending = false;
                if (!set_mode_now()) {
                    font_free();
                    return fail("cannot set the new display mode");
                }
            }
            audio_rest_when_silent();
            // The frame is still shown when the program ends on it.
            bool show = picture_untouched ? shown_frame.needs_showing_untouched(screen_surface)
                                          : shown_frame.needs_showing(screen_surface);
            if (show)
                video_present(screen_surface, shown_frame.first_row(), shown_frame.last_row());
        }
        // Asleep until the next step is due: events are read before each.
        Uint32 wait = step_clock_wait(SDL_GetTicks(), step_time, period);
        if (wait > 0) SDL_Delay(wait);
    }
    font_free();
    video_close();
    return status;
}

void app_reset() { shown_frame = FrameCache{}; }
