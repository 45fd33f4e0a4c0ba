// Where the game's window stands on the desktop. SDL 1.2's interface cannot
// move a window; under sdl12-compat the SDL 2 window beneath it can be
// moved. Without that (a classic SDL 1.2, or no window yet) both return false
// and nothing moves.
#pragma once

bool window_position(int& x, int& y);
bool window_move(int x, int y);
