#include "shell/app.h"

#include <SDL/SDL.h>
#include <sys/stat.h>

#include <cstdio>

#include "gfx/font.h"
#include "packs/pack.h"
#include "shell/chords.h"
#include "shell/config.h"
#include "shell/data_dirs.h"
#include "shell/frame_cache.h"
#include "shell/game_sounds.h"
#include "shell/globals.h"
#include "shell/screen_machine.h"
#include "shell/step_clock.h"
#include "shell/video.h"

namespace {

FrameCache shown_frame;

int fail(const char* what) {
    std::fprintf(stderr, "vexorb: %s\n", what);
    return 1;
}

// Video, audio and the Game's sounds go down and come back up around every
// change of the display mode. False when the new mode cannot be set.
bool change_mode(ChordAction action) {
    video_shutdown();
    game_sounds_released();
    if (action == CHORD_TOGGLE_FULLSCREEN)
        fullscreen = !fullscreen;
    else
        scale_factor = 1 + (action - CHORD_SCALE_1);
    window_surface = video_init(fullscreen);
    if (window_surface == nullptr) return false;
    game_sounds_restored();
    shown_frame.invalidate();
    config_save();
    return true;
}

// Drains every pending event; false when a display change failed.
bool handle_events(bool& quit) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            quit = true;
        } else if (event.type == SDL_VIDEOEXPOSE || event.type == SDL_ACTIVEEVENT) {
            shown_frame.invalidate();
        } else if (event.type == SDL_KEYDOWN) {
            bool alt = (SDL_GetModState() & KMOD_ALT) != 0;
            ChordAction action = chord_latch.key_down(event.key.keysym.sym, alt, SDL_GetTicks());
            if (action == CHORD_QUIT)
                quit = true;
            else if (action != CHORD_NONE && !change_mode(action))
                return false;
        } else if (event.type == SDL_KEYUP) {
            chord_latch.key_up(event.key.keysym.sym);
        }
    }
    chord_latch.release_stale(SDL_GetKeyState(nullptr), SDL_GetTicks());
    return true;
}

}  // namespace

int vexorb_main() {
    // The data is found complete before anything is written anywhere.
    if (!enter_run_folder(running_executable())) return 1;
    // Without these folders every attempt would silently go unrecorded.
    mkdir("replays", 0755);
    mkdir("high", 0755);
    if (!config_load()) config_save();

    Uint32 step_time = SDL_GetTicks();
    window_surface = video_init(fullscreen);
    if (window_surface == nullptr) return fail("cannot open the video display");
    if (!font_load()) {
        video_shutdown();
        return fail("cannot load graphics/font3.pcx");
    }

    int status = 0;
    bool quit = false;
    while (!quit) {
        if (!handle_events(quit)) {
            font_free();
            return fail("cannot set the new display mode");
        }
        if (quit) break;
        Uint32 now = SDL_GetTicks();
        if (step_clock_due(now, step_time)) {
            SDL_Surface* drawn = scale_factor == 1 ? window_surface : screen_surface;
            bool ok = screen_cycle(drawn, screen_width, screen_height);
            bool show = shown_frame.needs_showing(drawn);
            if (show && scale_factor != 1) enlarge_surface(screen_surface, window_surface, scale_factor);
            if (!ok) {
                quit = true;
                if (level_count == -1) {
                    std::fprintf(stderr, "vexorb: cannot read the level pack maps/%s\n", pack_file_name);
                    status = 1;
                }
            }
            if (show) SDL_Flip(window_surface);
        }
        // Asleep until the next step is due: events are read before each.
        Uint32 wait = step_clock_wait(SDL_GetTicks(), step_time);
        if (wait > 0) SDL_Delay(wait);
    }
    font_free();
    video_shutdown();
    return status;
}
