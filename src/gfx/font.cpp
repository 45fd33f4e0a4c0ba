// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/font.h"


#include <cstdint>
#include <cstring>

#include "gfx/blit.h"
#include "gfx/picture.h"
#include "gfx/picture_names.h"

SDL_Surface* font_surface = nullptr;

bool font_load() {
    font_surface = picture_load_keyed(FONT_PICTURE_PATH);
    return font_surface != nullptr;
}

void font_free() {
    SDL_FreeSurface(font_surface);
    font_surface = nullptr;
}

// Division and remainder of a negative code truncate toward zero, which keeps
// every high byte's rectangle left of (or above) the sheet.
int font_glyph_x(char c) { return 1 + FONT_CELL_PITCH_X * ((int)(int8_t)c % FONT_GLYPHS_PER_ROW); }
int font_glyph_y(char c) { return 1 + FONT_CELL_PITCH_Y * ((int)(int8_t)c / FONT_GLYPHS_PER_ROW); }

namespace {

void print_from(int start, int y, const char* text, SDL_Surface* surface) {
    // Whole or nothing: only the start column is tested, never a character's.
    if (start >= surface->w) return;
    // Rows and columns wholly off the surface would draw nothing anyway; they
    // are skipped so that far-off positions cannot wrap the 16-bit rectangle.
    if (y >= surface->h || y <= -FONT_GLYPH_HEIGHT) return;
    for (int i = 0; text[i] != 0; i++) {
        long column = (long)start + (long)FONT_GLYPH_WIDTH * i;
        if (column >= surface->w) break;
        if (column <= -FONT_GLYPH_WIDTH) continue;
        SDL_Rect src = {(Sint16)font_glyph_x(text[i]), (Sint16)font_glyph_y(text[i]),
                        FONT_GLYPH_WIDTH, FONT_GLYPH_HEIGHT};
        SDL_Rect dst = {(Sint16)column, (Sint16)y, 0, 0};
        picture_blit(font_surface, &src, surface, &dst);
    }
}

int text_width(const char* text) { return FONT_GLYPH_WIDTH * (int)std::strlen(text); }

}  // namespace

void font_print(int x, int y, const char* text, SDL_Surface* surface) {
    print_from(x, y, text, surface);
}

void font_print_right(int x, int y, const char* text, SDL_Surface* surface) {
    print_from(x - text_width(text), y, text, surface);
}

void font_print_centered(int x, int y, const char* text, SDL_Surface* surface) {
    print_from(x - text_width(text) / 2, y, text, surface);
}
