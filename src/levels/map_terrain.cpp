// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/map_terrain.h"

#include "levels/autotile.h"

namespace {

// Turns each rock and slope cell of a picture into a tile number in out.cells, choosing the piece
// by what lies around the cell. It makes two passes. The slope pass settles whether each slope is
// a floor or a ceiling and records its role in slope_roles; the rock pass then reads those roles
// to learn which sides and corners of neighbouring slopes are solid. Either pass stops at its
// first failure, with the message in error and the tiles placed so far left in out.
class TerrainFiller {
public:
    TerrainFiller(const PictureCells& picture, const TerrainVocabulary& terrain, MapFile& out,
                  Diagnostic& error)
        : picture(picture), terrain(terrain), out(out), error(error), w(picture.width),
          h(picture.height) {}

    // The order matters: place_rock looks up slope_roles, which is empty until place_slopes has
    // sized and filled it.
    bool run() { return place_slopes() && place_rock(); }

private:
    int& tile(int c, int r) { return out.cells[(size_t)r * w + c]; }

    // Anything but rock with a named material falls back to the first material, so
    // terrain.materials must not be empty.
    std::string material_of(int c, int r) const {
        const LegendEntry* e = picture.at(c, r);
        if (e != nullptr && e->kind == CELL_ROCK && !e->material.empty()) return e->material;
        return terrain.materials[0];
    }

    // The choice depends on position alone, so a picture gives the same tiles on each run. options
    // must not be empty, or the remainder divides by zero. At (1, 0) the hash is 73856093, an odd
    // number, so of two options the second is taken.
    int pick(const std::vector<int>& options, int c, int r) const {
        unsigned hash = (unsigned)c * 73856093u ^ (unsigned)r * 19349663u;
        return options[hash % options.size()];
    }

    // Plain blocks, with now and then one of the blocks that show a
    // feature inside.
    int pick_full(const std::string& material, int c, int r) const {
        std::vector<int> plain = terrain.cells(material, "full");
        std::vector<int> featured;
        for (const std::string& role : full_variant_roles())
            if (role != "full")
                for (int t : terrain.cells(material, role)) featured.push_back(t);
        // At (0, 0) the hash is 977; 977 >> 7 is 7 and 7 % 5 is 2, so the block is plain. A
        // remainder of 0, about one cell in five, gives a featured one.
        unsigned hash = ((unsigned)c * 2654435761u) ^ ((unsigned)r * 40503u + 977u);
        if (!featured.empty() && (hash >> 7) % 5 == 0) return pick(featured, c, r);
        return pick(plain, c, r);
    }

    bool place_slopes() {
        slope_roles.assign((size_t)w * h, std::string());
        for (int r = 0; r < h; r++) {
            int c = 0;
            while (c < w) {
                if (picture.kind(c, r) != CELL_SLOPE) {
                    c++;
                    continue;
                }
                char symbol = picture.at(c, r)->symbol;
                int c0 = c;
                while (c < w && picture.kind(c, r) == CELL_SLOPE && picture.at(c, r)->symbol == symbol) c++;
                int c1 = c - 1;
                int length = c - c0;
                if (length > 2)
                    return picture.fail(c0, r, "a run of " + std::to_string(length) + " " + quoted(symbol) +
                                                " cells: a slope is one cell (45 degrees) or two side by side (22.5 degrees)",
                                        error);
                // Rock counts as below or above only when it lies along the whole run, so a
                // two-cell slope with rock under one cell is not held from below.
                bool below = true, above = true;
                for (int x = c0; x <= c1; x++) {
                    below = below && picture.rock_or_border(x, r + 1);
                    above = above && picture.rock_or_border(x, r - 1);
                }
                bool slash = symbol == '/';
                // A '/' rises to the right: as a floor it has its rock on the right, as a ceiling
                // on the left. The other symbol is the mirror image.
                bool floor_side = picture.rock_or_border(slash ? c1 + 1 : c0 - 1, r);
                bool ceiling_side = picture.rock_or_border(slash ? c0 - 1 : c1 + 1, r);
                bool floor;
                // Rock on just one of the two, below or above, decides. With both or neither the
                // ends decide: a '/' between rock above and below, with rock only to its right, is
                // a floor.
                if (below != above)
                    floor = below;
                else if (floor_side != ceiling_side)
                    floor = floor_side;
                else
                    return picture.fail(c0, r, "cannot tell whether the slope at " + cell_name(c0, r) +
                                                " is a floor or a ceiling: give it rock below or above (or on one side only)",
                                        error);
                // Its material is that of the rock it leans on.
                std::string material = terrain.materials[0];
                int side_c = floor == slash ? c1 + 1 : c0 - 1;
                int vertical_r = floor ? r + 1 : r - 1;
                // kind() calls everything outside the picture air, so a slope that leans only on
                // the border keeps the first material.
                if (picture.kind(c0, vertical_r) == CELL_ROCK)
                    material = material_of(c0, vertical_r);
                else if (picture.kind(c1, vertical_r) == CELL_ROCK)
                    material = material_of(c1, vertical_r);
                else if (picture.kind(side_c, r) == CELL_ROCK)
                    material = material_of(side_c, r);
                for (int x = c0; x <= c1; x++) {
                    std::string role = slope_role(symbol, floor, length, x - c0);
                    std::vector<int> options = terrain.cells(material, role);
                    if (options.empty())
                        return picture.fail(x, r, "the terrain vocabulary has no " + role + " for " + material,
                                            error);
                    tile(x, r) = pick(options, x, r);
                    slope_roles[(size_t)r * w + x] = role;
                }
            }
        }
        return true;
    }

    // Sides of a neighbour that are rock along their whole length.
    int closed_sides(int c, int r) const {
        // The row is tested first because the sky is open even beyond the left and right edges.
        // The OPEN_ bits mark solid sides here, the reverse of their use in place_rock.
        if (r < 0) return 0;
        if (c < 0 || c >= w || r >= h) return OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT;
        CellKind k = picture.kind(c, r);
        if (k == CELL_ROCK) return OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT;
        if (k == CELL_SLOPE) return role_closed_sides(slope_roles[(size_t)r * w + c]);
        return 0;
    }

    // Is the corner of a diagonal neighbour that touches this cell rock?
    bool corner_closed(int c, int r, const char* corner) const {
        if (r < 0) return false;
        if (c < 0 || c >= w || r >= h) return true;
        CellKind k = picture.kind(c, r);
        if (k == CELL_ROCK) return true;
        if (k != CELL_SLOPE) return false;
        return role_rock_corner(slope_roles[(size_t)r * w + c]) == corner;
    }

    bool place_rock() {
        for (int r = 0; r < h; r++) {
            for (int c = 0; c < w; c++) {
                if (picture.kind(c, r) != CELL_ROCK) continue;
                int open = 0;
                // Each neighbour is asked about the side that faces this cell: the one above about
                // its bottom, the one on the left about its right.
                if (!(closed_sides(c, r - 1) & OPEN_BOTTOM)) open |= OPEN_TOP;
                if (!(closed_sides(c, r + 1) & OPEN_TOP)) open |= OPEN_BOTTOM;
                if (!(closed_sides(c - 1, r) & OPEN_RIGHT)) open |= OPEN_LEFT;
                if (!(closed_sides(c + 1, r) & OPEN_LEFT)) open |= OPEN_RIGHT;
                // An inner corner shows where two rock sides meet around an
                // open diagonal; next to a slope the slope's surface runs
                // through that corner and the block stays full.
                bool up = picture.rock_or_border(c, r - 1), down = picture.rock_or_border(c, r + 1);
                bool left = picture.rock_or_border(c - 1, r), right = picture.rock_or_border(c + 1, r);
                // The corner is named from the neighbour's point of view: the cell up and to the
                // left touches this one with its bottom right, "br".
                if (up && left && !corner_closed(c - 1, r - 1, "br")) open |= OPEN_TOP_LEFT;
                if (up && right && !corner_closed(c + 1, r - 1, "bl")) open |= OPEN_TOP_RIGHT;
                if (down && left && !corner_closed(c - 1, r + 1, "tr")) open |= OPEN_BOTTOM_LEFT;
                if (down && right && !corner_closed(c + 1, r + 1, "tl")) open |= OPEN_BOTTOM_RIGHT;
                std::string material = material_of(c, r);
                int chosen = -1;
                // The first role that has tiles in this material wins, so the order of rock_roles
                // sets the preference. pick_full is reached only when "full" has tiles, which its
                // call to pick relies on.
                for (const std::string& role : rock_roles(open)) {
                    std::vector<int> options = terrain.cells(material, role);
                    if (options.empty()) continue;
                    chosen = role == "full" ? pick_full(material, c, r) : pick(options, c, r);
                    break;
                }
                if (chosen < 0)
                    return picture.fail(c, r, "the terrain vocabulary has no 'full' block for " + material, error);
                tile(c, r) = chosen;
            }
        }
        return true;
    }

    const PictureCells& picture;
    const TerrainVocabulary& terrain;
    MapFile& out;
    Diagnostic& error;
    int w;
    int h;
    std::vector<std::string> slope_roles;  // the role of each slope cell
};

}  // namespace

bool place_terrain(const PictureCells& picture, const TerrainVocabulary& terrain, MapFile& out,
                   Diagnostic& error) {
    TerrainFiller filler(picture, terrain, out, error);
    return filler.run();
}
