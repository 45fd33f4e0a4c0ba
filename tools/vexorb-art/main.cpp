// SPDX-License-Identifier: GPL-3.0-or-later
// vexorb-art SOURCE_DIR OUTPUT_DIR
// Builds graphics/tiles.pcx and graphics/tiles-mask.pcx from the art
// sources: palette.txt, terrain.txt and the *.pix sprite groups. The same
// sources always give the same bytes.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "art_error.h"
#include "generators.h"
#include "gfx/pcx_write.h"
#include "gfx/picture_names.h"
#include "palette.h"
#include "reserved.h"
#include "sheet.h"
#include "source.h"
#include "sprite_render.h"
#include "terrain.h"
#include "util/command_line.h"
#include "util/file_replace.h"

namespace {

// Draws both sheets in memory, checks that drawn cells and cells with a meaning agree, and only
// then writes the two pictures. The palette and terrain vocabulary load first because the drawing
// steps look things up in them. Terrain cells, the generators and the sprite files then claim and
// paint cells of one shared SheetPair, in that order. A source error travels as ArtError to the
// handler in main, which prints it and returns 1 before any output is written.
std::vector<std::string> sprite_files(const std::string& dir) {
    std::vector<std::string> names;
    DIR* d = opendir(dir.c_str());
    if (d == nullptr) throw ArtError(dir + ": cannot list the art sources");
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        // The size test guards the subtraction, which would wrap around for a name under four
        // characters. It also leaves out a file called just ".pix".
        if (n.size() > 4 && n.compare(n.size() - 4, 4, ".pix") == 0) names.push_back(n);
    }
    closedir(d);
    std::sort(names.begin(), names.end());  // a fixed order, whatever the file system says
    return names;
}

// "@set:role" placements reuse a terrain cell as the ground of a picture.
void place_terrain(SheetPair& sheets, const Placement& p, const TerrainVocabulary& vocabulary,
                   const Palette& palette) {
    // For "@grass:edge" the colon is at 6, so the set is "grass" and the role is "edge".
    size_t colon = p.sprite.find(':');
    if (colon == std::string::npos) throw ArtError(p.place + "terrain reference must be @SET:ROLE");
    const TerrainSet* set = vocabulary.find_set(p.sprite.substr(1, colon - 1));
    if (set == nullptr) throw ArtError(p.place + "unknown terrain set in '" + p.sprite + "'");
    // The cell is copied exactly as rendered, so these options would have no effect here and are
    // refused. 'over' and 'mask none' do work and pass.
    if (!p.transforms.empty() || p.shift_x || p.shift_y || !p.swap_from.empty() || !p.mask_sprite.empty())
        throw ArtError(p.place + "terrain references take no transforms");
    CellArt art = render_terrain(*set, p.sprite.substr(colon + 1), palette, p.place);
    // Claiming comes before painting: it throws for a cell off the sheet or already taken, so the
    // loops below stay inside the sheet.
    sheets.claim(p.cell, CELL, CELL, p.over, p.place);
    for (int y = 0; y < CELL; y++) {
        for (int x = 0; x < CELL; x++) {
            // Clear pixels are skipped, so under 'over' the earlier picture shows through them.
            // Mask pixels are only ever set here, so a layer can add solid pixels but not remove
            // those beneath it.
            if (!art.opaque[y][x]) continue;
            sheets.paint(cell_x(p.cell) + x, cell_y(p.cell) + y, art.colour[y][x]);
            if (art.solid[y][x] && !p.mask_none) sheets.solid(cell_x(p.cell) + x, cell_y(p.cell) + y);
        }
    }
}

bool write_atomic(const std::string& path, const RgbImage& image) { return pcx_write(path, image); }

}  // namespace

namespace {
const char* const usage_text = "usage: vexorb-art SOURCE_DIR OUTPUT_DIR\n";
}  // namespace

int main(int argc, char** argv) {
    CommandLine line{"vexorb-art",
                     usage_text,
                     "Builds graphics/tiles.pcx and graphics/tiles-mask.pcx from the art sources\n"
                     "(palette.txt, terrain.txt and the *.pix sprite groups) in SOURCE_DIR.\n",
                     {},
                     ""};
    std::vector<std::string> args;
    // Any value but COMMAND_GO_ON ends the run and becomes the exit status.
    if (int read = command_line_read(line, argc, argv, args); read != COMMAND_GO_ON) return read;
    if (int bad = command_line_expect(line, args, 2, 2, "SOURCE_DIR or OUTPUT_DIR"); bad != COMMAND_GO_ON)
        return bad;
    const std::string src = args[0], out = args[1];
    try {
        Palette palette = load_palette(src + "/palette.txt");
        TerrainVocabulary vocabulary = load_terrain(src + "/terrain.txt");
        SheetPair sheets;
        for (const TerrainCell& c : vocabulary.cells) {
            // Decoration cells get their picture from a sprite file, so terrain.txt only gives
            // them a role. The last check below makes sure that a sprite did draw them.
            if (c.set == "deco") continue;
            // The place ends in ": " and put_cell adds its own, so the last two characters are cut
            // off to avoid a doubled separator in messages.
            put_cell(sheets, c.cell, render_terrain(*vocabulary.find_set(c.set), c.role, palette, c.place),
                     c.place.substr(0, c.place.size() - 2));
        }
        // The generators run before the sprites because 'over' demands a cell that already has
        // content. In the other order, a sprite layered on a generated background would be
        // refused.
        generate_effects(sheets, palette);
        generate_backdrops(sheets, palette);
        generate_shapes(sheets, palette);
        for (const std::string& name : sprite_files(src)) {
            SpriteFile file = load_sprite_file(src + "/" + name, palette);
            for (const Placement& p : file.placements) {
                // The name has at least one character, since parse_place reads it as a word.
                // load_sprite_file uses the same '@' test to leave these names to the vocabulary
                // lookup.
                if (p.sprite[0] == '@') place_terrain(sheets, p, vocabulary, palette);
                else place_sprite(sheets, file, p, palette);
            }
        }
        // These checks need the finished sheets: run any earlier, they would report cells that a
        // later step still draws.
        for (int n : reserved_cells())
            if (!sheets.is_claimed(n))
                throw ArtError(src + ": cell " + std::to_string(n) + " has a role in the game but no picture");
        std::vector<bool> has_role(CELL_COUNT, false);
        for (int n : reserved_cells()) has_role[(size_t)n] = true;
        // Decoration cells count as having a role too, so the sprites that draw them pass the next
        // check.
        for (const TerrainCell& c : vocabulary.cells) has_role[(size_t)c.cell] = true;
        for (int n = 0; n < CELL_COUNT; n++)
            if (sheets.is_claimed(n) && !has_role[(size_t)n])
                throw ArtError(sheets.owner[(size_t)n] + ": cell " + std::to_string(n) +
                               " has a picture but no role in the game (world/tile_roles.h) or the terrain");
        for (const TerrainCell& c : vocabulary.cells)
            if (c.set == "deco" && !sheets.is_claimed(c.cell))
                throw ArtError(c.place + "decoration cell " + std::to_string(c.cell) + " is not drawn by any sprite");
        // All checks are behind us, so a faulty source leaves the files of the last good build
        // untouched. The mask is tried only once the colour sheet has been written.
        if (!write_atomic(out + "/" + TILES_PICTURE, sheets.colour) ||
            !write_atomic(out + "/" + TILES_MASK_PICTURE, sheets.mask)) {
            std::fprintf(stderr, "vexorb-art: cannot write the sheets into %s\n", out.c_str());
            return 1;
        }
    } catch (const ArtError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
