// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/level_preview.h"

#include <vector>

#include "gfx/picture.h"
#include "gfx/picture_names.h"
#include "gfx/tile.h"
#include "world/map.h"

// Draws a whole map at full size with the real tiles, shrinks it into a fixed box and keeps the
// picture under the map's file name. level_preview answers from by_map or calls make_preview,
// which loads the tile sheet when it is not there, so the sheet may be released between previews.
// A failure is kept as null and not tried again until level_previews_free. The pictures stay owned
// by level_previews; callers only borrow them.
LevelPreviews level_previews;

namespace {

// The ball on its stand, as the level starts.
constexpr int BALL_TILE = 320;
// Levels larger than this are drawn only in part rather than risk memory.
constexpr int MAX_CELLS = 256;

// shrink_into and sprinkle_stars read and write pixels as 32-bit words with red at bit 16, green
// at 8 and blue at 0, so the surfaces they work on need exactly these masks.
SDL_Surface* draw_surface(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xFF0000, 0xFF00, 0xFF, 0);
}

// A few stars in the sky rows the level is left through, the same for every
// run; points of one pixel would vanish in the shrinking, so they come after.
void sprinkle_stars(SDL_Surface* preview, int left, int top, int w, int sky_h) {
    // The fixed seed makes the stars the same each time. Unsigned arithmetic wraps by definition,
    // and the shift drops the low bits, which repeat quickly in such a generator.
    unsigned seed = 12345u;
    // One try per 40 pixels: a sky of 104 x 10 gets 26. Both w and sky_h must be above 0, as they
    // are divisors below.
    for (int i = 0; i < w * sky_h / 40; i++) {
        seed = seed * 1103515245u + 12345u;
        int x = left + (int)((seed >> 8) % (unsigned)w);
        seed = seed * 1103515245u + 12345u;
        int y = top + (int)((seed >> 8) % (unsigned)sky_h);
        seed = seed * 1103515245u + 12345u;
        Uint32 shade = 90 + (seed >> 8) % 140;
        Uint32* p = (Uint32*)((Uint8*)preview->pixels + y * preview->pitch) + x;
        // Only black pixels take a star, so the level's own picture is never overwritten.
        if ((*p & 0xFFFFFF) == 0) *p = shade << 16 | shade << 8 | shade;
    }
}

SDL_Surface* make_preview(const std::string& map_file) {
    if (level_previews.sheet == nullptr) level_previews.sheet = picture_load_keyed(TILES_PICTURE_PATH);
    if (level_previews.sheet == nullptr) return nullptr;
    Map map(("maps/" + map_file).c_str());
    int columns = map.get_width() < MAX_CELLS ? map.get_width() : MAX_CELLS;
    int rows = map.get_height() < MAX_CELLS ? map.get_height() : MAX_CELLS;
    if (columns <= 0 || rows <= 0) return nullptr;
    std::vector<Tile> cut;
    std::vector<Tile*> tiles;
    cut.reserve(TILE_COUNT);
    for (int n = 0; n < TILE_COUNT; n++)
        cut.emplace_back(level_previews.sheet, tile_cell_x(n), tile_cell_y(n), TILE_SIZE, TILE_SIZE);
    // Pointers are taken only when cut is complete, because a growing vector may move its
    // elements. cut has to outlive the drawing below.
    for (Tile& t : cut) tiles.push_back(&t);
    SDL_Surface* canvas = draw_surface(columns * TILE_SIZE, rows * TILE_SIZE);
    SDL_Surface* preview = draw_surface(PREVIEW_WIDTH, PREVIEW_HEIGHT);
    if (canvas == nullptr || preview == nullptr) {
        if (canvas != nullptr) SDL_FreeSurface(canvas);
        if (preview != nullptr) SDL_FreeSurface(preview);
        return nullptr;
    }
    map.draw(canvas, tiles.data(), 0, 0, canvas->w, canvas->h);
    int column = -1, row = -1;
    map.find_ball_stand(column, row);
    // A column still below 0 means no stand was found, and the ball is left out.
    if (column >= 0) tiles[BALL_TILE]->draw(column * TILE_SIZE, row * TILE_SIZE - 6, canvas);
    SDL_FillRect(preview, nullptr, 0);
    SDL_Rect shown = shrink_into(canvas, preview, 0, 0, PREVIEW_WIDTH, PREVIEW_HEIGHT);
    // The sky's share of the shrunken height. It can round to 0 on a tall map, and sprinkle_stars
    // must not be called then.
    int sky = shown.h * MAP_SKY_ROWS / rows;
    if (sky > 0) sprinkle_stars(preview, shown.x, shown.y, shown.w, sky);
    SDL_FreeSurface(canvas);
    return preview;
}

}  // namespace

SDL_Rect shrink_into(const SDL_Surface* source, SDL_Surface* target, int x, int y, int w, int h) {
    if (source->w <= 0 || source->h <= 0 || w <= 0 || h <= 0) return SDL_Rect{(Sint16)x, (Sint16)y, 0, 0};
    // The larger shrink of the two sides serves both, so the level keeps its shape.
    int out_w = w, out_h = h;
    // Compares the proportions without dividing. A 1600 x 800 source in a 104 x 78 box gives
    // 124800 > 83200, so the width decides: out_h is 800 * 104 / 1600 = 52, and the picture sits
    // 13 rows down.
    if ((long)source->w * h > (long)source->h * w)
        out_h = (int)((long)source->h * w / source->w);
    else
        out_w = (int)((long)source->w * h / source->h);
    // A very long or very tall source could round a side to 0, which is a divisor in the loops.
    if (out_w < 1) out_w = 1;
    if (out_h < 1) out_h = 1;
    int left = x + (w - out_w) / 2, top = y + (h - out_h) / 2;
    for (int j = 0; j < out_h; j++) {
        // Each output row covers the source rows from y0 up to but not including y1, and the next
        // starts at that y1. With 800 rows into 52, row 0 takes 0 to 14 and row 1 takes 15 to 29.
        // When the source is smaller than the output, the span is widened to one row, so source
        // rows repeat.
        int y0 = (int)((long)j * source->h / out_h), y1 = (int)((long)(j + 1) * source->h / out_h);
        if (y1 <= y0) y1 = y0 + 1;
        for (int i = 0; i < out_w; i++) {
            int x0 = (int)((long)i * source->w / out_w), x1 = (int)((long)(i + 1) * source->w / out_w);
            if (x1 <= x0) x1 = x0 + 1;
            unsigned long r = 0, g = 0, b = 0, n = 0;
            for (int sy = y0; sy < y1 && sy < source->h; sy++) {
                const Uint32* line = (const Uint32*)((const Uint8*)source->pixels + sy * source->pitch);
                for (int sx = x0; sx < x1 && sx < source->w; sx++) {
                    Uint32 p = line[sx];
                    r += (p >> 16) & 0xFF;
                    g += (p >> 8) & 0xFF;
                    b += p & 0xFF;
                    n++;
                }
            }
            int tx = left + i, ty = top + j;
            // Skips pixels that fall outside the target, so the box may overhang its edges.
            if (n == 0 || tx < 0 || ty < 0 || tx >= target->w || ty >= target->h) continue;
            Uint32* out = (Uint32*)((Uint8*)target->pixels + ty * target->pitch) + tx;
            *out = (Uint32)((r / n) << 16 | (g / n) << 8 | (b / n));
        }
    }
    return SDL_Rect{(Sint16)left, (Sint16)top, (Uint16)out_w, (Uint16)out_h};
}

SDL_Surface* level_preview(const std::string& map_file) {
    auto found = level_previews.by_map.find(map_file);
    if (found != level_previews.by_map.end()) return found->second;
    SDL_Surface* made = make_preview(map_file);
    level_previews.by_map[map_file] = made;
    return made;
}

// Also true for a map whose preview failed, so a caller making them one by one moves past it.
bool level_preview_ready(const std::string& map_file) { return level_previews.by_map.count(map_file) != 0; }

void level_previews_release_sheet() {
    if (level_previews.sheet != nullptr) SDL_FreeSurface(level_previews.sheet);
    level_previews.sheet = nullptr;
}

// Pointers handed out by level_preview are dangling after this.
void level_previews_free() {
    for (auto& [name, picture] : level_previews.by_map)
        if (picture != nullptr) SDL_FreeSurface(picture);
    level_previews.by_map.clear();
    level_previews_release_sheet();
}
