// SPDX-License-Identifier: GPL-3.0-or-later
// The fade every screen shares: 32 steps fading in from black, rest (the
// only time a screen reads its keys), 31 steps fading out, then the move to
// the next screen. screen_timer counts the steps: 0..31 in, 32 at rest,
// 33..63 out.
#pragma once

#include <SDL/SDL.h>

#include "shell/globals.h"

constexpr int FADE_STEPS = 32;

// Runs after the screen has drawn its frame. at_rest is called while the
// screen rests and calls fade_leave to start leaving; the fade-out then
// begins in the same frame. True in the frame the fade-out ends: the caller
// frees its pictures and goes on by screen_choice.
bool fade_frame(SDL_Surface* surface, const Uint8* keys, void (*at_rest)(const Uint8* keys));

// The pieces, for screens that order them differently.
void fade_in_step(SDL_Surface* surface);
bool fade_resting();
void fade_leave(int choice);
// True when this step ended the fade-out.
bool fade_out_step(SDL_Surface* surface);

// Moves the machine on; the next screen starts from its first frame.
void screen_go(ScreenState state);

// Multiplies every colour of rect (null: all) by factor: the dimmed
// backgrounds and the pause view.
void dim(SDL_Surface* surface, float factor, const SDL_Rect* rect = nullptr);
