// Opening and closing the window and the audio device, and showing the
// 320x240 picture enlarged.
#pragma once

#include <SDL/SDL.h>

// Starts SDL, sets the video mode, creates screen_surface and opens the
// audio device. Returns the window surface, or null when video failed. Full
// screen that cannot be set falls back to a window; no audio device leaves
// the game silent (audio_available false) after one warning.
SDL_Surface* video_init(bool fullscreen_flag);
void video_shutdown();

extern bool audio_available;

// Copies every pixel of src into an exact scale x scale block of dst.
void enlarge_surface(SDL_Surface* src, SDL_Surface* dst, int scale);
