// SPDX-License-Identifier: GPL-3.0-or-later
// Builds the title picture and the presenter logo from data/title/:
//   vexorb-title SOURCE_DIR OUTPUT_DIR [PNG_DIR]
// OUTPUT_DIR receives tittle.pcx and zandorf.pcx; PNG_DIR, when given,
// title.png and logo.png for the documentation.
#include <cstdio>
#include <string>
#include <vector>

#include "art_source.h"
#include "gfx/picture_names.h"
#include "gfx/png_write.h"
#include "scenes.h"
#include "util/command_line.h"

namespace {

// Two text files, one of letters and one of sprites, become two PCX pictures and, on request, PNG
// copies. main reads the arguments, loads both sets, checks that the glyphs and sprites the scenes
// use are present, and renders both pictures before it writes the first. write_all then saves one
// picture in one or both formats and reports the path that failed. Load, check and write errors go
// to stderr and end the run with code 1; files already written stay in place.
bool write_all(const RgbImage& image, const std::string& pcx, const std::string& png) {
    if (!pcx_write(pcx, image)) {
        std::fprintf(stderr, "%s: cannot be written\n", pcx.c_str());
        return false;
    }
    if (!png.empty() && !png_write(png, image)) {
        std::fprintf(stderr, "%s: cannot be written\n", png.c_str());
        return false;
    }
    return true;
}

}  // namespace

namespace {
const char* const usage_text = "usage: vexorb-title SOURCE_DIR OUTPUT_DIR [PNG_DIR]\n";
}  // namespace

int main(int argc, char** argv) {
    CommandLine line{"vexorb-title",
                     usage_text,
                     "Builds the title picture and the presenter logo (tittle.pcx, zandorf.pcx) from\n"
                     "SOURCE_DIR; with PNG_DIR also title.png and logo.png.\n",
                     {},
                     ""};
    std::vector<std::string> args;
    // Any result other than COMMAND_GO_ON ends the program and becomes its exit code.
    if (int read = command_line_read(line, argc, argv, args); read != COMMAND_GO_ON) return read;
    if (int bad = command_line_expect(line, args, 2, 3, "SOURCE_DIR or OUTPUT_DIR"); bad != COMMAND_GO_ON)
        return bad;
    // An empty png means that no PNG copies are wanted; write_all skips them when it gets an empty
    // path.
    const std::string source = args[0], out = args[1], png = args.size() == 3 ? args[2] : "";
    GlyphSet glyphs;
    SpriteSet sprites;
    std::string error;
    if (!glyphs_load(source + "/letters.txt", glyphs, error) ||
        !sprites_load(source + "/sprites.txt", sprites, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // draw_title fetches these with at(), which throws on a missing key, so they are checked while
    // a clear message is still possible.
    for (const char* needed : {"ship", "flame"})
        if (!sprites.sprites.count(needed)) {
            std::fprintf(stderr, "%s/sprites.txt: sprite '%s' is missing\n", source.c_str(), needed);
            return 1;
        }
    // These are the distinct characters of VEXORB, 2, Z and ZANDORF. New text in a scene needs its
    // letters added here.
    for (char letter : std::string("VEXORB2ZANDF"))
        if (!glyphs.glyphs.count(letter)) {
            std::fprintf(stderr, "%s/letters.txt: glyph '%c' is missing\n", source.c_str(), letter);
            return 1;
        }
    const RgbImage title = draw_title(glyphs, sprites).to_image();
    const RgbImage logo = draw_presenter_logo(glyphs).to_image();
    if (!write_all(title, out + "/" + TITLE_PICTURE, png.empty() ? "" : png + "/title.png")) return 1;
    if (!write_all(logo, out + "/" + LOGO_PICTURE, png.empty() ? "" : png + "/logo.png")) return 1;
    return 0;
}
