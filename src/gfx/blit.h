// SPDX-License-Identifier: GPL-3.0-or-later
// The game's own blit between two pictures in the draw format, writing
// exactly the pixels SDL_UpperBlit writes (same clipping, same colour key,
// same blend), without SDL's set-up per call: the play view makes hundreds
// of 16x16 blits a frame. Any other pair of surfaces goes to SDL.
#pragma once

#include <SDL/SDL.h>

// As SDL_UpperBlit: src_rect null is the whole of src, dst_rect null puts it
// at (0, 0); only the position of dst_rect is read. Returns 0, or SDL's
// answer when SDL did the blit.
int picture_blit(SDL_Surface* src, const SDL_Rect* src_rect, SDL_Surface* dst, const SDL_Rect* dst_rect);
