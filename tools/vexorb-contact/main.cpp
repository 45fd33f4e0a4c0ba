// vexorb-contact GRAPHICS_DIR OUT_DIR [TERRAIN_TXT]
// Renders the tile sheets for people: contact-colour.png and
// contact-mask.png (every cell enlarged 3x with its number),
// animations.png (ship frames, every animated group, and the pieces put
// together the way the game does), and terrain-demo.png (each terrain set
// laid out as a small cave) when the terrain vocabulary is given.
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdio>
#include <string>

#include "canvas.h"
#include "compose.h"
#include "gfx/pixel.h"
#include "gfx/png_write.h"
#include "util/tool_help.h"

namespace {

SDL_Surface* load_sheet(const std::string& path) {
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (raw == nullptr) return nullptr;
    SDL_Surface* s = new_surface(raw->w, raw->h);
    if (s != nullptr) {
        SDL_SetColorKey(raw, 0, 0);
        SDL_BlitSurface(raw, nullptr, s, nullptr);
    }
    SDL_FreeSurface(raw);
    return s;
}

bool cell_used(SDL_Surface* colour, SDL_Surface* mask, int n) {
    for (int y = 0; y < 16; y++)
        for (int x = 0; x < 16; x++) {
            int px = (n % 20) * 16 + x, py = (n / 20) * 16 + y;
            Uint8 r, g, b;
            SDL_GetRGB(get_pixel(colour, px, py), colour->format, &r, &g, &b);
            if (r | g | b) return true;
            SDL_GetRGB(get_pixel(mask, px, py), mask->format, &r, &g, &b);
            if (r | g | b) return true;
        }
    return false;
}

RgbImage contact(SDL_Surface* sheet, SDL_Surface* colour, SDL_Surface* mask, bool is_mask) {
    const int S = 3, cw = 16 * S + 2, ch = 16 * S + 14;
    Canvas c(20 * cw + 2, 25 * ch + 2, 60);
    for (int n = 0; n < 500; n++) {
        int x = 2 + (n % 20) * cw, y = 2 + (n / 20) * ch;
        bool used = cell_used(colour, mask, n);
        uint8_t v = used ? 230 : 110;
        draw_number(c, x + 1, y + 1, n, 2, v, used ? 220 : v, used ? 140 : v);
        copy_enlarged(c, sheet, (n % 20) * 16, (n / 20) * 16, 16, 16, x, y + 12, S, is_mask);
    }
    return c.image;
}

}  // namespace

namespace {
const char* const usage_text = "usage: vexorb-contact GRAPHICS_DIR OUT_DIR [TERRAIN_TXT]\n";
}  // namespace

int main(int argc, char** argv) {
    if (tool_help(argc, argv, usage_text,
                  "Draws the tile sheets for people: contact-colour.png, contact-mask.png and\n"
                  "animations.png in OUT_DIR.\n"))
        return 0;
    if (argc != 3 && argc != 4) {
        std::fputs(usage_text, stderr);
        return 2;
    }
    const std::string in = argv[1], out = argv[2];
    SDL_Surface* colour = load_sheet(in + "/tiles.pcx");
    SDL_Surface* mask = load_sheet(in + "/tiles-mask.pcx");
    if (colour == nullptr || mask == nullptr || colour->w != 320 || colour->h != 400) {
        std::fprintf(stderr, "vexorb-contact: cannot load the sheets from %s\n", in.c_str());
        return 1;
    }
    bool ok = png_write(out + "/contact-colour.png", contact(colour, colour, mask, false)) &&
              png_write(out + "/contact-mask.png", contact(mask, colour, mask, true)) &&
              png_write(out + "/animations.png", animation_sheet(colour, mask));
    if (ok && argc == 4) {
        RgbImage demo;
        if (!terrain_demo(colour, argv[3], demo)) {
            std::fprintf(stderr, "vexorb-contact: cannot read %s\n", argv[3]);
            ok = false;
        } else {
            ok = png_write(out + "/terrain-demo.png", demo);
        }
    }
    SDL_FreeSurface(colour);
    SDL_FreeSurface(mask);
    if (!ok) {
        std::fprintf(stderr, "vexorb-contact: cannot write into %s\n", out.c_str());
        return 1;
    }
    return 0;
}
