// SPDX-License-Identifier: GPL-3.0-or-later
// The SDL 2 window beneath sdl12-compat, for what SDL 1.2's interface cannot
// do: move the window, size it apart from the mode, and write its pixels.
//
// Under sdl12-compat every picture shown goes through SDL 2's renderer: the
// rows given are converted into a texture, the whole window is cleared, the
// whole texture is converted again into the window, and only then sent.
// Written straight into the window's pixels and sent, the same picture costs
// a fraction of that and needs no full-size copies beside the window.
//
// Without sdl12-compat (a classic SDL 1.2) or without a window, every call
// returns false and nothing changes.
#pragma once

#include <SDL/SDL.h>

bool window_position(int& x, int& y);
bool window_move(int x, int y);
// The window manager's frame above and left of the window (its title bar,
// its border); false and 0 where there is none or SDL cannot tell.
bool window_frame_top_left(int& top, int& left);
// Grows or shrinks the window itself to w x h, beneath SDL 1.2's mode.
bool window_resize(int w, int h);

struct WindowPixels {
    Uint32* pixels = nullptr;
    int pitch = 0;  // bytes
    int w = 0;
    int h = 0;
};

// The window's pixels when they can be written directly: SDL 2's software
// renderer, and a window in the picture's own 32-bit layout (masks given).
bool window_pixels(WindowPixels& out, Uint32 rmask, Uint32 gmask, Uint32 bmask);
// Sends a rectangle of the window's pixels to the display.
void window_pixels_send(int x, int y, int w, int h);

// When the X display goes away under the game (the server ends, a remote
// session drops), Xlib's own handler calls exit(), whose handlers then shut
// SDL down on the dead connection and spin there for ever at full speed. In
// its place: one line on stderr, what is written flushed, and the program
// ends at once. Nothing happens without Xlib in the program.
void quit_when_display_lost();
