// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/fade.h"

#include "gfx/pixel.h"
#include "shell/globals.h"

// Every stage hangs on screen_timer: below FADE_STEPS frames brighten, at it the screen rests,
// above it they darken. At rest the fade steps leave the timer alone, so a screen waits there
// until fade_leave.
void dim(SDL_Surface* surface, float factor, const SDL_Rect* rect) {
    surface_fade(surface, factor, factor, factor, -1.0f, rect);
}

void fade_in_step(SDL_Surface* surface) {
    if (screen_timer >= FADE_STEPS) return;
    // The first step (factor 0) blacks the whole picture, so a screen that
    // only prints texts starts on black.
    dim(surface, (float)screen_timer / FADE_STEPS);
    screen_timer++;
}

bool fade_resting() { return screen_timer == FADE_STEPS; }

void fade_leave(int choice) {
    screen_choice = choice;
    screen_timer++;
}

// With 32 steps, timer 33 dims to 31/32 and timer 63 to 1/32, then turns 64 and gives true. The
// caller must then call screen_go, or the factor would later go negative.
bool fade_out_step(SDL_Surface* surface) {
    if (screen_timer <= FADE_STEPS) return false;
    dim(surface, (float)(2 * FADE_STEPS - screen_timer) / FADE_STEPS);
    screen_timer++;
    return screen_timer >= 2 * FADE_STEPS;
}

bool fade_frame(SDL_Surface* surface, const Uint8* keys, void (*at_rest)(const Uint8* keys)) {
    fade_in_step(surface);
    if (fade_resting()) at_rest(keys);
    return fade_out_step(surface);
}

void screen_go(ScreenState state) {
    screen_state = state;
    screen_timer = 0;
}
