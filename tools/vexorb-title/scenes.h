// SPDX-License-Identifier: GPL-3.0-or-later
// The two full-screen pictures, 320 x 240.
#pragma once

#include "art_source.h"
#include "canvas.h"

const int PICTURE_W = 320;
const int PICTURE_H = 240;
// The main menu dims a box from here down and prints over it.
const int MENU_BAND_TOP = 160;

// "graphics/tittle.pcx": the game's name over a cave mouth open to space.
// Needs the sprites "ship" and "flame".
Canvas draw_title(const GlyphSet& glyphs, const SpriteSet& sprites);

// "graphics/zandorf.pcx": the studio's emblem and name; the game prints
// "PRESENTS" at y = 176, so that band stays empty.
Canvas draw_presenter_logo(const GlyphSet& glyphs);
