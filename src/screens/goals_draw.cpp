// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/goals_draw.h"

#include <sge.h>

#include <cstdio>

#include "gfx/pixel.h"
#include "packs/pack.h"

// Turns goal results into what the screens show: medal discs, level marks, par times and ship
// names. level_medal gathers the best time and the par and leaves the verdict to medal_for;
// draw_medal takes its colours from medal_colour.
void medal_colour(Medal medal, Uint8& r, Uint8& g, Uint8& b) {
    r = g = b = 0;
    if (medal == MEDAL_GOLD) r = 250, g = 200, b = 40;
    if (medal == MEDAL_SILVER) r = 196, g = 204, b = 220;
    if (medal == MEDAL_BRONZE) r = 206, g = 120, b = 52;
}

void draw_medal(SDL_Surface* surface, int x, int y, Medal medal) {
    if (medal == MEDAL_NONE) return;
    Uint8 r, g, b;
    medal_colour(medal, r, g, b);
    sge_FilledCircle(surface, (Sint16)x, (Sint16)y, MEDAL_RADIUS, SDL_MapRGB(surface->format, r, g, b));
    // Drawn after the disc, since it has the same radius and would be covered. Gold's 250, 200, 40
    // gives a rim of 125, 100, 20.
    sge_Circle(surface, (Sint16)x, (Sint16)y, MEDAL_RADIUS, SDL_MapRGB(surface->format, r / 2, g / 2, b / 2));
}

void draw_level_mark(SDL_Surface* surface, int x, int y, LevelMark mark) {
    if (mark == MARK_DONE) {
        SDL_Rect box = {(Sint16)x, (Sint16)y, 6, 6};
        SDL_FillRect(surface, &box, SDL_MapRGB(surface->format, 70, 210, 90));
    } else if (mark == MARK_REACHED) {
        draw_rect_outline(surface, x, y, 5, 5, SDL_MapRGB(surface->format, 255, 255, 255));
    }
}

std::string par_text(int seconds) {
    if (seconds < 1) return "--";
    char text[32];
    // A par is in whole seconds, so the last two digits are fixed: 95 gives 01:35'00.
    std::snprintf(text, sizeof text, "%.2i:%.2i'00", seconds / 60, seconds % 60);
    return text;
}

const char* ship_full_name(int ship) {
    static const char* const names[3] = {"SHADOW RUNNER", "V-PANTHER 2", "X-TERMINATOR"};
    return ship >= 0 && ship <= 2 ? names[ship] : "";
}

// A level outside the pack is not looked up and keeps best at -1 and par at PAR_UNKNOWN. The
// optional outputs are written in that case too, so callers need not set them first.
Medal level_medal(int level, int ship, int* best_frames, int* par_seconds) {
    int best = -1, par = PAR_UNKNOWN;
    if (level >= 0 && level < level_count) {
        best = level_best_frames(pack_file_name, level, level_map_file[level], ship);
        par = goals_table().par_of(pack_file_name, level_map_file[level], ship);
    }
    if (best_frames != nullptr) *best_frames = best;
    if (par_seconds != nullptr) *par_seconds = par;
    return medal_for(best, par);
}
