// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and closing the window and the audio device, and showing the
// 320x240 picture enlarged pixel for pixel.
#pragma once

#include <SDL/SDL.h>

// Where the picture goes: the size of the video mode to ask for, the whole
// factor every game pixel is enlarged by, and the top-left corner of the
// enlarged picture in it (the rest is a black border).
struct VideoLayout {
    int width = 0;
    int height = 0;
    int factor = 1;
    int x = 0;
    int y = 0;
};

// A window is the picture times scale. Full screen covers the desktop
// (desktop_w x desktop_h, 0 when unknown) with the largest whole factor that
// fits, centred: SDL's own scaling to the desktop is not by whole factors
// (1920x1080 would be 4.5) and filters, so the game enlarges itself and SDL
// only shows the result 1:1.
VideoLayout video_layout(bool fullscreen_flag, int scale, int desktop_w, int desktop_h);

// The window factor of the very first start: the largest (1..4) whose
// window fits within three quarters of the desktop (1 when its size is not
// known), so a first window is neither a stamp nor the whole screen.
int first_window_factor(int desktop_w, int desktop_h);
// The desktop's size as the last video_init found it (0 x 0 unknown).
void video_desktop_size(int& w, int& h);

// Starts SDL, sets the video mode, creates screen_surface if needed and
// opens the audio device. Returns the window surface, or null when video
// failed. Full screen that cannot be set falls back to a window; no audio
// device leaves the game silent (audio_available false) after one warning.
SDL_Surface* video_init(bool fullscreen_flag);
// A display change in the running display, without restarting SDL; null
// when the mode cannot be set. Only when video_needs_restart says so must
// the caller go through video_shutdown and video_init instead.
SDL_Surface* video_change_mode(bool fullscreen_flag);
bool video_needs_restart(bool fullscreen_flag);
// Closes the window and the audio device; screen_surface is kept, so the
// picture of the moment survives a display change.
void video_shutdown();
// The end of the program: video_shutdown and screen_surface freed.
void video_close();
// Closes the display and the sound if open and forgets every mode, size
// and place seen.
void video_reset();

extern bool& audio_available;

// The window's title: the game's fixed caption, its version that of the build.
const char* window_caption();
// The X window class, as the desktop entry's StartupWMClass gives it.
constexpr const char* WINDOW_CLASS = "vexorb";
constexpr const char* WINDOW_ICON_PATH = "graphics/icon.png";

// Pauses the audio device while no sound plays and no music runs (paused
// music is silent too), and starts it again as soon as one does (called
// after every step): mixing and converting silence cost more than the
// whole step of a screen at rest.
void audio_rest_when_silent();

// True while pictures are written straight into the window's own pixels
// (sdl12-compat's software renderer); false while SDL is given them.
bool video_writes_window_pixels();

// The layout of the current video mode.
const VideoLayout& video_current_layout();

// Shows rows first_row..last_row of picture (320x240) in window_surface at
// the current layout, the rest of the window as it was: the borders are
// cleared after each mode change (the whole picture is then shown), then only
// the picture's blocks are written and sent to the window.
void video_present(SDL_Surface* picture, int first_row = 0, int last_row = 1 << 30);

// Copies every pixel of src into an exact scale x scale block of dst, with
// the picture's top-left corner at (x, y) of dst.
void enlarge_surface(SDL_Surface* src, SDL_Surface* dst, int scale, int x = 0, int y = 0);
