#include "levels/map_compile.h"

#include <map>

#include "levels/autotile.h"
#include "play/tile.h"
#include "world/map.h"

int cannon_tile(int look, int facing) {
    static const int base[3] = {176, 216, 236};
    return base[look] + facing;
}
int fast_cannon_tile(int facing) { return 196 + facing; }
int turret_tile(int facing) {
    static const int tiles[4] = {154, 155, 174, 175};
    return tiles[facing];
}
int smart_turret_tile(int facing) {
    static const int tiles[4] = {386, 387, 406, 407};
    return tiles[facing];
}
// Three colour rows of four mountings each: floor, ceiling, left wall, right wall.
int switch_tile(int colour, int mounting) {
    static const int rows[3] = {116, 136, 156};
    return rows[colour] + mounting;
}

namespace {

std::string quoted(char c) {
    if (c == '\t') return "a tab";
    if (c < ' ' || c > '~') return "byte " + std::to_string((unsigned char)c);
    return std::string("'") + c + "'";
}

std::string cell_name(int c, int r) {
    return "cell (" + std::to_string(c) + ", " + std::to_string(r) + ")";
}

class Compiler {
public:
    Compiler(const MapSource& source, const TerrainVocabulary& terrain, MapFile& out,
             Diagnostic& error)
        : src(source), terrain(terrain), out(out), error(error) {}

    bool run() {
        return check_picture() && check_legend() && place_objects() && place_doors() &&
               place_fuel_stations() && place_tanks() && place_slopes() && place_rock() &&
               number_switches();
    }

private:
    // --- messages ---
    bool fail_cell(int c, int r, const std::string& message) {
        error = Diagnostic{src.file, src.picture_line + r, c + 1, message};
        return false;
    }
    bool fail_line(int line, int column, const std::string& message) {
        error = Diagnostic{src.file, line, column, message};
        return false;
    }

    // --- the picture ---
    const LegendEntry* at(int c, int r) const {
        if (c < 0 || r < 0 || c >= w || r >= h) return nullptr;
        return cells[(size_t)r * w + c];
    }
    CellKind kind(int c, int r) const {
        const LegendEntry* e = at(c, r);
        return e == nullptr ? CELL_AIR : e->kind;
    }
    int& tile(int c, int r) { return out.cells[(size_t)r * w + c]; }
    // Rock, or the solid rock that surrounds the picture on three sides
    // (the sky is above it).
    bool rock_or_border(int c, int r) const {
        if (r < 0) return false;
        if (c < 0 || c >= w || r >= h) return true;
        return kind(c, r) == CELL_ROCK;
    }

    bool check_picture() {
        h = (int)src.picture.size();
        w = (int)src.picture[0].size();
        if (w < 1) return fail_cell(0, 0, "the picture's first line is empty");
        long long total = (long long)w * ((long long)h + MAP_SKY_ROWS);
        if (total > MAP_MAX_CELLS)
            return fail_cell(0, 0, "the picture is too large: " + std::to_string(w) + " x (" +
                                       std::to_string(h) + " + " + std::to_string(MAP_SKY_ROWS) +
                                       " sky rows) cells is more than " + std::to_string(MAP_MAX_CELLS));
        cells.assign((size_t)w * h, nullptr);
        for (int r = 0; r < h; r++) {
            const std::string& line = src.picture[r];
            if ((int)line.size() != w)
                return fail_cell(std::min((int)line.size(), w), r,
                                 "ragged picture: this line has " + std::to_string(line.size()) +
                                     " characters, the first line " + std::to_string(w));
            for (int c = 0; c < w; c++) {
                auto found = src.legend.find(line[c]);
                if (found == src.legend.end())
                    return fail_cell(c, r, "unknown character " + quoted(line[c]) +
                                               " (give it a meaning with a 'legend' line)");
                cells[(size_t)r * w + c] = &found->second;
            }
        }
        out = MapFile();
        out.width = w;
        out.rows = h;
        out.cells.assign((size_t)w * h, -1);
        out.background = src.background;
        return true;
    }

    // Meanings that depend on the vocabulary or on other legend entries.
    bool check_legend() {
        for (const auto& item : src.legend) {
            const LegendEntry& e = item.second;
            int line = e.line;
            switch (e.kind) {
                case CELL_ROCK:
                    if (!e.material.empty() && !terrain.has_material(e.material))
                        return fail_line(line, 0, "no rock material '" + e.material +
                                                      "' in the terrain vocabulary" + materials_hint());
                    break;
                case CELL_SLOPE:
                    if (e.symbol != '/' && e.symbol != '\\')
                        return fail_line(line, 0, "only '/' and '\\' can be slopes: the character shows the slope's direction");
                    break;
                case CELL_DECOR:
                    if (terrain.decoration(e.decor) < 0)
                        return fail_line(line, 0, "no decoration '" + e.decor + "' in the terrain vocabulary");
                    break;
                case CELL_TILE:
                    if (e.tile == TILE_DOOR_LEFT || e.tile == TILE_DOOR_RIGHT)
                        return fail_line(line, 0, "door halves need their settings: use the meaning 'door'");
                    break;
                case CELL_DOOR:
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
                if (kind(c, r) != k) {
                    c++;
                    continue;
                }
                char symbol = at(c, r)->symbol;
                int start = c;
                while (c < w && kind(c, r) == k && at(c, r)->symbol == symbol) c++;
                if ((c - start) % 2 != 0)
                    return fail_cell(c - 1, r, what + " " + quoted(symbol) + " at " +
                                                   cell_name(c - 1, r) + " has no pair: write " +
                                                   what + "s as two cells side by side");
                for (int p = start; p < c; p += 2) on_pair(p, r, *at(p, r));
            }
        }
        return true;
    }

    bool place_doors() {
        return pairs_in_rows(CELL_DOOR, "door", [&](int c, int r, const LegendEntry&) {
            tile(c, r) = TILE_DOOR_LEFT;
            tile(c + 1, r) = TILE_DOOR_RIGHT;
        });
    }

    bool place_tanks() {
        bool ok = pairs_in_rows(CELL_TANK, "tank", [&](int c, int r, const LegendEntry& e) {
            out.tanks.push_back(MapTank{c + 1, r + MAP_SKY_ROWS, e.variant});
        });
        if (!ok) return false;
        for (const SourceTank& t : src.tanks) {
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

    int fuel_part(const char* role, int fallback) const {
        int t = terrain.decoration(role);
        return t >= 0 ? t : fallback;
    }

    bool place_fuel_stations() {
        std::vector<bool> used((size_t)w * h, false);
        for (int r = 0; r < h; r++) {
            for (int c = 0; c < w; c++) {
                if (kind(c, r) != CELL_FUEL || used[(size_t)r * w + c]) continue;
                char symbol = at(c, r)->symbol;
                for (int dr = 0; dr < 2; dr++)
                    for (int dc = 0; dc < 2; dc++) {
                        int cc = c + dc, rr = r + dr;
                        if (cc >= w || rr >= h)
                            return fail_cell(c, r, "the fuel station at " + cell_name(c, r) +
                                                       " runs off the map: it is a 2 x 2 block of " +
                                                       quoted(symbol));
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

    std::string material_of(int c, int r) const {
        const LegendEntry* e = at(c, r);
        if (e != nullptr && e->kind == CELL_ROCK && !e->material.empty()) return e->material;
        return terrain.materials[0];
    }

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
        unsigned hash = ((unsigned)c * 2654435761u) ^ ((unsigned)r * 40503u + 977u);
        if (!featured.empty() && (hash >> 7) % 5 == 0) return pick(featured, c, r);
        return pick(plain, c, r);
    }

    bool place_slopes() {
        slope_roles.assign((size_t)w * h, std::string());
        for (int r = 0; r < h; r++) {
            int c = 0;
            while (c < w) {
                if (kind(c, r) != CELL_SLOPE) {
                    c++;
                    continue;
                }
                char symbol = at(c, r)->symbol;
                int c0 = c;
                while (c < w && kind(c, r) == CELL_SLOPE && at(c, r)->symbol == symbol) c++;
                int c1 = c - 1;
                int length = c - c0;
                if (length > 2)
                    return fail_cell(c0, r, "a run of " + std::to_string(length) + " " + quoted(symbol) +
                                                " cells: a slope is one cell (45 degrees) or two side by side (22.5 degrees)");
                bool below = true, above = true;
                for (int x = c0; x <= c1; x++) {
                    below = below && rock_or_border(x, r + 1);
                    above = above && rock_or_border(x, r - 1);
                }
                bool slash = symbol == '/';
                bool floor_side = rock_or_border(slash ? c1 + 1 : c0 - 1, r);
                bool ceiling_side = rock_or_border(slash ? c0 - 1 : c1 + 1, r);
                bool floor;
                if (below != above)
                    floor = below;
                else if (floor_side != ceiling_side)
                    floor = floor_side;
                else
                    return fail_cell(c0, r, "cannot tell whether the slope at " + cell_name(c0, r) +
                                                " is a floor or a ceiling: give it rock below or above (or on one side only)");
                // Its material is that of the rock it leans on.
                std::string material = terrain.materials[0];
                int side_c = floor == slash ? c1 + 1 : c0 - 1;
                int vertical_r = floor ? r + 1 : r - 1;
                if (kind(c0, vertical_r) == CELL_ROCK)
                    material = material_of(c0, vertical_r);
                else if (kind(c1, vertical_r) == CELL_ROCK)
                    material = material_of(c1, vertical_r);
                else if (kind(side_c, r) == CELL_ROCK)
                    material = material_of(side_c, r);
                for (int x = c0; x <= c1; x++) {
                    std::string role = slope_role(symbol, floor, length, x - c0);
                    std::vector<int> options = terrain.cells(material, role);
                    if (options.empty())
                        return fail_cell(x, r, "the terrain vocabulary has no " + role + " for " +
                                                   material);
                    tile(x, r) = pick(options, x, r);
                    slope_roles[(size_t)r * w + x] = role;
                }
            }
        }
        return true;
    }

    // Sides of a neighbour that are rock along their whole length.
    int closed_sides(int c, int r) const {
        if (r < 0) return 0;
        if (c < 0 || c >= w || r >= h) return OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT;
        CellKind k = kind(c, r);
        if (k == CELL_ROCK) return OPEN_TOP | OPEN_BOTTOM | OPEN_LEFT | OPEN_RIGHT;
        if (k == CELL_SLOPE) return role_closed_sides(slope_roles[(size_t)r * w + c]);
        return 0;
    }

    // Is the corner of a diagonal neighbour that touches this cell rock?
    bool corner_closed(int c, int r, const char* corner) const {
        if (r < 0) return false;
        if (c < 0 || c >= w || r >= h) return true;
        CellKind k = kind(c, r);
        if (k == CELL_ROCK) return true;
        if (k != CELL_SLOPE) return false;
        return role_rock_corner(slope_roles[(size_t)r * w + c]) == corner;
    }

    bool place_rock() {
        for (int r = 0; r < h; r++) {
            for (int c = 0; c < w; c++) {
                if (kind(c, r) != CELL_ROCK) continue;
                int open = 0;
                if (!(closed_sides(c, r - 1) & OPEN_BOTTOM)) open |= OPEN_TOP;
                if (!(closed_sides(c, r + 1) & OPEN_TOP)) open |= OPEN_BOTTOM;
                if (!(closed_sides(c - 1, r) & OPEN_RIGHT)) open |= OPEN_LEFT;
                if (!(closed_sides(c + 1, r) & OPEN_LEFT)) open |= OPEN_RIGHT;
                // An inner corner shows where two rock sides meet around an
                // open diagonal; next to a slope the slope's surface runs
                // through that corner and the block stays full.
                bool up = rock_or_border(c, r - 1), down = rock_or_border(c, r + 1);
                bool left = rock_or_border(c - 1, r), right = rock_or_border(c + 1, r);
                if (up && left && !corner_closed(c - 1, r - 1, "br")) open |= OPEN_TOP_LEFT;
                if (up && right && !corner_closed(c + 1, r - 1, "bl")) open |= OPEN_TOP_RIGHT;
                if (down && left && !corner_closed(c - 1, r + 1, "tr")) open |= OPEN_BOTTOM_LEFT;
                if (down && right && !corner_closed(c + 1, r + 1, "tl")) open |= OPEN_BOTTOM_RIGHT;
                std::string material = material_of(c, r);
                int chosen = -1;
                for (const std::string& role : rock_roles(open)) {
                    std::vector<int> options = terrain.cells(material, role);
                    if (options.empty()) continue;
                    chosen = role == "full" ? pick_full(material, c, r) : pick(options, c, r);
                    break;
                }
                if (chosen < 0)
                    return fail_cell(c, r, "the terrain vocabulary has no 'full' block for " + material);
                tile(c, r) = chosen;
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
                bool is_switch = (t >= 116 && t <= 119) || (t >= 136 && t <= 139) || (t >= 156 && t <= 159);
                if (!is_switch) continue;
                if (kind(c, r) == CELL_SWITCH) {
                    char s = at(c, r)->symbol;
                    if (count_of[s]++ == 0) number_of[s] = next;
                }
                next++;
            }
        for (int r = 0; r < h; r++)
            for (int c = 0; c < w; c++) {
                if (tile(c, r) != TILE_DOOR_LEFT) continue;
                const LegendEntry& door = *at(c, r);
                MapDoorPair pair{door.opening, 0};
                if (door.link != 0) {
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
    int w = 0;
    int h = 0;
    std::vector<const LegendEntry*> cells;
    std::vector<std::string> slope_roles;
};

}  // namespace

bool map_compile(const MapSource& source, const TerrainVocabulary& terrain, MapFile& out,
                 Diagnostic& error) {
    if (terrain.materials.empty()) {
        error = Diagnostic{source.file, 0, 0, "the terrain vocabulary is empty"};
        return false;
    }
    Compiler compiler(source, terrain, out, error);
    return compiler.run();
}
