// SPDX-License-Identifier: GPL-3.0-or-later
// vexorb-contact GRAPHICS_DIR OUT_DIR [TERRAIN_TXT]
// Renders the tile sheets for people: contact-colour.png and
// contact-mask.png (every cell enlarged 3x with its number),
// animations.png (ship frames, every animated group, and the pieces put
// together the way the game does), and terrain-demo.png (each terrain set
// laid out as a small cave) when the terrain vocabulary is given. Prints
// the readability table of the weapons and switches. "compare" draws two
// versions of the sheet side by side (before-after.png in docs/art).
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "canvas.h"
#include "compose.h"
#include "gfx/picture.h"
#include "gfx/picture_names.h"
#include "gfx/pixel.h"
#include "gfx/png_write.h"
#include "levels/terrain.h"
#include "readability.h"
#include "util/command_line.h"

namespace {

// Copies the picture into a surface from new_surface, so the drawing code gets 32-bit pixels with
// black as the key whatever the file held. Returns null when reading or allocating fails, and
// otherwise the caller frees the result.
SDL_Surface* load_sheet(const std::string& path) {
    SDL_Surface* raw = picture_read(path.c_str());
    if (raw == nullptr) return nullptr;
    SDL_Surface* s = new_surface(raw->w, raw->h);
    if (s != nullptr) {
        // The key of the loaded picture is switched off so that its pixels are copied whatever
        // their colour.
        SDL_SetColorKey(raw, 0, 0);
        SDL_BlitSurface(raw, nullptr, s, nullptr);
    }
    SDL_FreeSurface(raw);
    return s;
}

// A cell counts as used when either sheet has a pixel in it that is not black. Both sheets must
// reach as far as cell n, because the pixels are read without a bounds check here.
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
    // At S = 3 a cell takes 50 x 62 pixels: 12 for the number line, 48 for the picture and a gap
    // of 2. The whole sheet comes to 1002 x 1552.
    const int S = 3, cw = 16 * S + 2, ch = 16 * S + 14;
    Canvas c(20 * cw + 2, 25 * ch + 2, 60);
    for (int n = 0; n < 500; n++) {
        int x = 2 + (n % 20) * cw, y = 2 + (n / 20) * ch;
        // Use is judged on both sheets together, so a number has the same colour in the two
        // contact pictures: yellow for a used cell, grey for an empty one.
        bool used = cell_used(colour, mask, n);
        uint8_t v = used ? 230 : 110;
        draw_number(c, x + 1, y + 1, n, 2, v, used ? 220 : v, used ? 140 : v);
        // The mask keeps its black as a plain colour, while on the colour sheet black turns into
        // the checker.
        copy_enlarged(c, sheet, (n % 20) * 16, (n / 20) * 16, 16, 16, x, y + 12, S, is_mask);
    }
    return c.image;
}

// Backgrounds and, when the vocabulary is given, the plain block of every rock set.
std::vector<readability::Backdrop> backdrops(const char* vocabulary_path) {
    std::vector<readability::Backdrop> all = readability::background_backdrops();
    TerrainVocabulary vocabulary;
    Diagnostic error;
    // The null test has to come before the read. A file that cannot be read is passed over quietly
    // here, and the table then has the built-in backdrops only.
    if (vocabulary_path == nullptr || !terrain_read(vocabulary_path, vocabulary, error)) return all;
    for (const std::string& m : vocabulary.materials) {
        // A material may have several full cells and the first one stands for it. A material
        // without one gets no column.
        std::vector<int> full = vocabulary.cells(m, "full");
        if (!full.empty()) all.push_back({m, full[0]});
    }
    return all;
}

void print_readability(SDL_Surface* colour, const char* vocabulary_path) {
    // The measuring code gets at the sheet only through this function, which captures the pointer,
    // so the surface must stay alive until measure returns.
    readability::SheetReader read = [colour](int x, int y) {
        readability::Rgb c;
        SDL_GetRGB(get_pixel(colour, x, y), colour->format, &c.r, &c.g, &c.b);
        return c;
    };
    readability::Table t = readability::measure(read, backdrops(vocabulary_path));
    std::printf("Readability: luminance of the brightest spot over the backdrop's mean\n%-13s", "");
    // The widths of 13 and 8 match those of the rows below, which keeps names and values in line.
    for (const readability::Backdrop& b : t.columns) std::printf("%8s", b.name.c_str());
    std::printf("\n");
    for (size_t r = 0; r < t.rows.size(); r++) {
        std::printf("%-13s", t.rows[r].name.c_str());
        for (double v : t.value[r]) std::printf("%8.1f", v);
        std::printf("\n");
    }
    std::printf("Readability figure: %.1f (%s on %s)\n", t.worst, t.worst_row.c_str(), t.worst_column.c_str());
}

}  // namespace

namespace {
const char* const usage_text =
    "usage: vexorb-contact GRAPHICS_DIR OUT_DIR [TERRAIN_TXT]\n"
    "       vexorb-contact compare BEFORE_DIR AFTER_DIR OUT.png\n";
}  // namespace

// Both sheets are loaded before either is checked, and the end of the function frees whichever
// exist, so the error paths need no clean-up of their own. Returns the exit code, 0 or 1.
int compare(const std::string& before_dir, const std::string& after_dir, const std::string& out) {
    SDL_Surface* before = load_sheet(before_dir + "/" + TILES_PICTURE);
    SDL_Surface* after = load_sheet(after_dir + "/" + TILES_PICTURE);
    int rc = 0;
    if (before == nullptr || after == nullptr) {
        std::fprintf(stderr, "vexorb-contact: cannot load %s/tiles.pcx or %s/tiles.pcx\n", before_dir.c_str(),
                     after_dir.c_str());
        rc = 1;
    } else if (!png_write(out, before_after(before, after))) {
        std::fprintf(stderr, "vexorb-contact: cannot write %s\n", out.c_str());
        rc = 1;
    }
    if (before != nullptr) SDL_FreeSurface(before);
    if (after != nullptr) SDL_FreeSurface(after);
    return rc;
}

int main(int argc, char** argv) {
    CommandLine line{"vexorb-contact",
                     usage_text,
                     "Draws the tile sheets for people: contact-colour.png, contact-mask.png and\n"
                     "animations.png in OUT_DIR.\n",
                     {},
                     ""};
    std::vector<std::string> args;
    // Any result other than COMMAND_GO_ON ends the program and is used as its exit code.
    if (int read = command_line_read(line, argc, argv, args); read != COMMAND_GO_ON) return read;
    // The word is matched exactly and before anything else, so a graphics directory called compare
    // has to be given as ./compare.
    if (!args.empty() && args[0] == "compare") {
        // The count of 4 includes the word compare itself.
        if (int bad = command_line_expect(line, args, 4, 4, "BEFORE_DIR, AFTER_DIR or OUT.png");
            bad != COMMAND_GO_ON)
            return bad;
        return compare(args[1], args[2], args[3]);
    }
    if (int bad = command_line_expect(line, args, 2, 3, "GRAPHICS_DIR or OUT_DIR"); bad != COMMAND_GO_ON)
        return bad;
    const std::string in = args[0], out = args[1];
    // The pointer refers to text inside args, which must stay unchanged while terrain is in use.
    const char* terrain = args.size() == 3 ? args[2].c_str() : nullptr;
    SDL_Surface* colour = load_sheet(in + "/" + TILES_PICTURE);
    SDL_Surface* mask = load_sheet(in + "/" + TILES_MASK_PICTURE);
    // The colour sheet must be 20 cells wide and 25 high, the 500 cells that contact walks
    // through.
    if (colour == nullptr || mask == nullptr || colour->w != 320 || colour->h != 400) {
        std::fprintf(stderr, "vexorb-contact: cannot load the sheets from %s\n", in.c_str());
        return 1;
    }
    print_readability(colour, terrain);
    // The chain stops at the first picture that cannot be written, and the later ones are then not
    // drawn at all.
    bool ok = png_write(out + "/contact-colour.png", contact(colour, colour, mask, false)) &&
              png_write(out + "/contact-mask.png", contact(mask, colour, mask, true)) &&
              png_write(out + "/animations.png", animation_sheet(colour, mask));
    if (ok && terrain != nullptr) {
        RgbImage demo;
        // Unlike the readability table, the demo needs the vocabulary, so a file that cannot be
        // read makes the run end with 1.
        if (!terrain_demo(colour, terrain, demo)) {
            std::fprintf(stderr, "vexorb-contact: cannot read %s\n", terrain);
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
