// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/map_compile.h"

#include <map>

#include "gfx/tile.h"
#include "levels/map_terrain.h"
#include "world/map.h"

// Builds a MapFile from a level source, step by step over one shared grid. The picture is checked
// and tied to its legend entries, the legend is checked, and objects, doors, fuel stations and
// tanks are placed. Then place_terrain gets the same picture and output, and last the switches are
// numbered from the finished tiles. The steps share w, h, the picture cells and the output map, so
// their order matters. The first step to return false ends the run, with its message in the
// Diagnostic. The small tile functions turn a look, colour or facing into a tile number.
int cannon_tile(int look, int facing) { return CANNON_TILES[look] + facing; }
int fast_cannon_tile(int facing) { return FAST_CANNON_TILE + facing; }
// The turret tables hold one tile per facing. For cannons and switches the table gives only a
// first tile, and the facing or mounting is added to it.
int turret_tile(int facing) { return TURRET_TILES[facing]; }
int smart_turret_tile(int facing) { return SMART_TURRET_TILES[facing]; }
int switch_tile(int colour, int mounting) { return SWITCH_TILES[colour] + mounting; }

namespace {

// Serves one compile. It keeps references to the source, vocabulary, output and error, and the
// picture cells point into the source's legend, so all of them must outlive it.
class Compiler {
public:
    Compiler(const MapSource& source, const TerrainVocabulary& terrain, MapFile& out,
             Diagnostic& error)
        : src(source), terrain(terrain), out(out), error(error) {}

    // The && chain fixes the order and stops at the first failure. check_picture must come first
    // because it sets w and h and sizes the grid; number_switches must come last because it reads
    // the tiles the others wrote. When a later step fails, the output is left partly filled.
    bool run() {
        return check_picture() && check_legend() && place_objects() && place_doors() &&
               place_fuel_stations() && place_tanks() &&
               place_terrain(picture, terrain, out, error) && number_switches();
    }

private:
    // --- messages ---
    bool fail_cell(int c, int r, const std::string& message) { return picture.fail(c, r, message, error); }
    // Returns false so that a step can report and give up in one return statement.
    bool fail_line(int line, int column, const std::string& message) {
        error = Diagnostic{src.file, line, column, message};
        return false;
    }

    // --- the picture ---
    const LegendEntry* at(int c, int r) const { return picture.at(c, r); }
    CellKind kind(int c, int r) const { return picture.kind(c, r); }
    // Rows here are picture rows, without the sky. Nothing checks the bounds, and the grid has its
    // size only after check_picture. With w = 10, column 3 of row 2 is cell 23.
    int& tile(int c, int r) { return out.cells[(size_t)r * w + c]; }

    // Needs at least one picture line, since the first line sets the width that the others must
    // match.
    bool check_picture() {
        h = (int)src.picture.size();
        w = (int)src.picture[0].size();
        if (w < 1) return fail_cell(0, 0, "the picture's first line is empty");
        // Computed in long long so that a huge picture cannot overflow int before the limit is
        // tested. The sky rows count too, although the file does not store them.
        long long total = (long long)w * ((long long)h + MAP_SKY_ROWS);
        if (total > MAP_MAX_CELLS)
            return fail_cell(0, 0, "the picture is too large: " + std::to_string(w) + " x (" +
                                       std::to_string(h) + " + " + std::to_string(MAP_SKY_ROWS) +
                                       " sky rows) cells is more than " + std::to_string(MAP_MAX_CELLS));
        std::vector<const LegendEntry*>& cells = picture.cells;
        picture.width = w;
        picture.height = h;
        cells.assign((size_t)w * h, nullptr);
        for (int r = 0; r < h; r++) {
            const std::string& line = src.picture[r];
            // The message points at the first column that differs. With a first line of 10
            // characters, a line of 7 is reported at column 7 and a line of 12 at column 10.
            if ((int)line.size() != w)
                return fail_cell(std::min((int)line.size(), w), r,
                                 "ragged picture: this line has " + std::to_string(line.size()) +
                                     " characters, the first line " + std::to_string(w));
            for (int c = 0; c < w; c++) {
                auto found = src.legend.find(line[c]);
                if (found == src.legend.end())
                    return fail_cell(c, r, "unknown character " + quoted(line[c]) +
                                               " (give it a meaning with a 'legend' line)");
                // Stores the address of the legend entry, not a copy. Once this loop is through no
                // cell is null, so later steps dereference at() without a test.
                cells[(size_t)r * w + c] = &found->second;
            }
        }
        // The caller's map is reset only after the whole picture has passed; a fault found earlier
        // leaves it as it was. Every cell starts as -1, empty.
        out = MapFile();
        out.width = w;
        out.rows = h;
        out.cells.assign((size_t)w * h, -1);
        out.background = src.background;
        return true;
    }

    // Meanings that depend on the vocabulary or on other legend entries.
    bool check_legend() {
        // Goes through the legend, not the picture, so a bad entry fails even if its character is
        // not used in the picture.
        for (const auto& item : src.legend) {
            const LegendEntry& e = item.second;
            int line = e.line;
            switch (e.kind) {
                case CELL_ROCK:
                    // A rock entry without a material passes; only a named material has to exist.
                    if (!e.material.empty() && !terrain.has_material(e.material))
                        return fail_line(line, 0, "no rock material '" + e.material +
                                                      "' in the terrain vocabulary" + materials_hint());
                    break;
                case CELL_SLOPE:
                    if (e.symbol != '/' && e.symbol != '\\')
                        return fail_line(line, 0, "only '/' and '\\' can be slopes: the character shows the slope's direction");
                    break;
                case CELL_DECOR:
                    // Rejecting unknown names here lets place_objects store the looked-up tile
                    // without another test.
                    if (terrain.decoration(e.decor) < 0)
                        return fail_line(line, 0, "no decoration '" + e.decor + "' in the terrain vocabulary");
                    break;
                case CELL_TILE:
                    // number_switches makes a door pair for each left door half and takes the
                    // opening and link from its legend entry, so a door half must not come in as a
                    // plain tile.
                    if (e.tile == TILE_DOOR_LEFT || e.tile == TILE_DOOR_RIGHT)
                        return fail_line(line, 0, "door halves need their settings: use the meaning 'door'");
                    break;
                case CELL_DOOR:
                    // Link 0 means the door has no switch. This only tests that the linked
                    // character is a switch in the legend; number_switches tests how often the
                    // picture shows it.
                    if (e.link != 0) {
                        auto s = src.legend.find(e.link);
                        if (s == src.legend.end() || s->second.kind != CELL_SWITCH)
                            return fail_line(line, 0, "the door is linked to " + quoted(e.link) +
                                                          ", which is not a switch in the legend");
                    }
                    break;
                default: break;
            }
        }
        return true;
    }

    // With the materials "ice" and "lava" this gives " (it has ice lava)".
    std::string materials_hint() const {
        std::string s = " (it has";
        for (const std::string& m : terrain.materials) s += " " + m;
        return s + ")";
    }

    // Single-cell objects: their tile follows from the legend alone.
    bool place_objects() {
        for (int r = 0; r < h; r++) {
            for (int c = 0; c < w; c++) {
                const LegendEntry& e = *at(c, r);
                // Kinds not listed here keep -1 for now, among them doors, tanks and fuel, which
                // need more than one cell. Variant and facing go into the tile tables unchecked,
                // so they must already be in range.
                switch (e.kind) {
                    case CELL_BALL: tile(c, r) = TILE_BALL_STAND; break;
                    case CELL_CANNON: tile(c, r) = cannon_tile(e.variant, e.facing); break;
                    case CELL_FAST_CANNON: tile(c, r) = fast_cannon_tile(e.facing); break;
                    case CELL_TURRET: tile(c, r) = turret_tile(e.facing); break;
                    case CELL_SMART_TURRET: tile(c, r) = smart_turret_tile(e.facing); break;
                    case CELL_SWITCH: tile(c, r) = switch_tile(e.variant, e.facing); break;
                    case CELL_DECOR: tile(c, r) = terrain.decoration(e.decor); break;
                    case CELL_TILE: tile(c, r) = e.tile; break;
                    default: break;
                }
            }
        }
        return true;
    }

    // Runs of one character in a row, cut into pairs from the left.
    template <typename Pair>
    bool pairs_in_rows(CellKind k, const std::string& what, Pair on_pair) {
        for (int r = 0; r < h; r++) {
            int c = 0;
            while (c < w) {
                // After a run, c already stands on the first cell behind it, so a run of another
                // character that follows directly is not skipped.
                if (kind(c, r) != k) {
                    c++;
                    continue;
                }
                char symbol = at(c, r)->symbol;
                int start = c;
                while (c < w && kind(c, r) == k && at(c, r)->symbol == symbol) c++;
                // A run over columns 4..7 gives pairs at 4 and 6. A run over 4..6 is odd and fails
                // at column 6, its last cell.
                if ((c - start) % 2 != 0)
                    return fail_cell(c - 1, r, what + " " + quoted(symbol) + " at " +
                                                   cell_name(c - 1, r) + " has no pair: write " +
                                                   what + "s as two cells side by side");
                for (int p = start; p < c; p += 2) on_pair(p, r, *at(p, r));
            }
        }
        return true;
    }

    // Writes only the two tiles. The opening and link wait for number_switches, since a door may
    // stand above the switch it names.
    bool place_doors() {
        return pairs_in_rows(CELL_DOOR, "door", [&](int c, int r, const LegendEntry&) {
            tile(c, r) = TILE_DOOR_LEFT;
            tile(c + 1, r) = TILE_DOOR_RIGHT;
        });
    }

    bool place_tanks() {
        bool ok = pairs_in_rows(CELL_TANK, "tank", [&](int c, int r, const LegendEntry& e) {
            // A tank's column is the right cell of its hull, hence c + 1, and its row counts the
            // sky. A pair at columns 4 and 5 is stored as column 5. No tile is written.
            out.tanks.push_back(MapTank{c + 1, r + MAP_SKY_ROWS, e.variant});
        });
        if (!ok) return false;
        for (const SourceTank& t : src.tanks) {
            // Column 0 is refused because the hull also covers the cell to the left. The row is
            // given without the sky, which is added below.
            if (t.column < 1 || t.column >= w || t.row < 0 || t.row >= h)
                return fail_line(t.line, t.column_at,
                                 "the tank at column " + std::to_string(t.column) + ", row " +
                                     std::to_string(t.row) + " is off the map (columns 1.." +
                                     std::to_string(w - 1) + ", the right cell of its hull; rows 0.." +
                                     std::to_string(h - 1) + ")");
            out.tanks.push_back(MapTank{t.column, t.row + MAP_SKY_ROWS, t.type});
        }
        return true;
    }

    // The vocabulary may replace this part of the station; without such a decoration the fallback
    // tile is used.
    int fuel_part(const char* role, int fallback) const {
        int t = terrain.decoration(role);
        return t >= 0 ? t : fallback;
    }

    // In row-major order the first unused fuel cell must be the top left of its block. The used
    // marks keep its other three cells from starting stations of their own, so a block 4 wide and
    // 2 high becomes two stations.
    bool place_fuel_stations() {
        std::vector<bool> used((size_t)w * h, false);
        for (int r = 0; r < h; r++) {
            for (int c = 0; c < w; c++) {
                if (kind(c, r) != CELL_FUEL || used[(size_t)r * w + c]) continue;
                char symbol = at(c, r)->symbol;
                for (int dr = 0; dr < 2; dr++)
                    for (int dc = 0; dc < 2; dc++) {
                        int cc = c + dc, rr = r + dr;
                        // Must come before the next test, which reads the cell.
                        if (cc >= w || rr >= h)
                            return fail_cell(c, r, "the fuel station at " + cell_name(c, r) +
                                                       " runs off the map: it is a 2 x 2 block of " +
                                                       quoted(symbol));
                        // A cell cannot serve two stations. If a station at column 1, row 0 has
                        // taken column 1 of row 1, one starting at column 0 of row 1 fails there.
                        if (kind(cc, rr) != CELL_FUEL || at(cc, rr)->symbol != symbol ||
                            used[(size_t)rr * w + cc])
                            return fail_cell(cc, rr, "the fuel station at " + cell_name(c, r) +
                                                         " needs a 2 x 2 block of " + quoted(symbol));
                        used[(size_t)rr * w + cc] = true;
                    }
                tile(c, r) = TILE_FUEL_STATION;
                tile(c + 1, r) = fuel_part("fuel-top-right", TILE_FUEL_STATION + 1);
                tile(c, r + 1) = fuel_part("fuel-bottom-left", TILE_FUEL_STATION + 2);
                tile(c + 1, r + 1) = fuel_part("fuel-bottom-right", TILE_FUEL_STATION + 3);
            }
        }
        return true;
    }

    // Switches are numbered in row-major order, as the loader counts them;
    // each door gets the number of the switch its legend names.
    bool number_switches() {
        std::map<char, int> number_of;
        std::map<char, int> count_of;
        int next = 1;
        for (int r = 0; r < h; r++)
            for (int c = 0; c < w; c++) {
                int t = tile(c, r);
                // Goes by the finished tile, so a switch placed through a plain tile entry takes a
                // number too. If one stands before switch 'a', 'a' gets number 2.
                if (!is_switch_tile(t)) continue;
                if (kind(c, r) == CELL_SWITCH) {
                    char s = at(c, r)->symbol;
                    // Only the first sighting sets the number; the count goes on so that a linked
                    // switch shown twice can be refused.
                    if (count_of[s]++ == 0) number_of[s] = next;
                }
                next++;
            }
        for (int r = 0; r < h; r++)
            for (int c = 0; c < w; c++) {
                // Left halves are visited in row-major order, the order in which the map file
                // lists its door pairs.
                if (tile(c, r) != TILE_DOOR_LEFT) continue;
                const LegendEntry& door = *at(c, r);
                MapDoorPair pair{door.opening, 0};
                if (door.link != 0) {
                    // A switch that is in the legend but not in the picture gets a count of 0 here
                    // and fails like one shown twice. Doors without a link never get this far.
                    int n = count_of[door.link];
                    if (n != 1)
                        return fail_line(door.line, 0,
                                         "door " + quoted(door.symbol) + " is linked to switch " +
                                             quoted(door.link) + ", which the picture shows " +
                                             std::to_string(n) + " times; it must show it once");
                    pair.link = number_of[door.link];
                }
                out.doors.push_back(pair);
            }
        return true;
    }

    const MapSource& src;
    const TerrainVocabulary& terrain;
    MapFile& out;
    Diagnostic& error;
    // Declared after src, which must be bound before this initializer uses it. The size and cells
    // come from check_picture.
    PictureCells picture{src, 0, 0, {}};
    int w = 0;
    int h = 0;
};

}  // namespace

bool map_compile(const MapSource& source, const TerrainVocabulary& terrain, MapFile& out,
                 Diagnostic& error) {
    // Tested before the compiler is built, so the output map is not touched.
    if (terrain.materials.empty()) {
        error = Diagnostic{source.file, 0, 0, "the terrain vocabulary is empty"};
        return false;
    }
    Compiler compiler(source, terrain, out, error);
    return compiler.run();
}
