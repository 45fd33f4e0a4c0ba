// SPDX-License-Identifier: GPL-3.0-or-later
// The game's pictures in "graphics/": what the screens, the Game and the
// start-up load, and what the tools that draw them write.
#pragma once

constexpr const char* FONT_PICTURE = "font3.pcx";             // the glyph sheet
constexpr const char* TILES_PICTURE = "tiles.pcx";            // colour tile sheet
constexpr const char* TILES_MASK_PICTURE = "tiles-mask.pcx";  // collision mask sheet
constexpr const char* TITLE_PICTURE = "tittle.pcx";           // behind the menus
constexpr const char* LOGO_PICTURE = "zandorf.pcx";           // the presents screen

// The same below the game's folder.
constexpr const char* FONT_PICTURE_PATH = "graphics/font3.pcx";
constexpr const char* TILES_PICTURE_PATH = "graphics/tiles.pcx";
constexpr const char* TILES_MASK_PICTURE_PATH = "graphics/tiles-mask.pcx";
constexpr const char* TITLE_PICTURE_PATH = "graphics/tittle.pcx";
constexpr const char* LOGO_PICTURE_PATH = "graphics/zandorf.pcx";
