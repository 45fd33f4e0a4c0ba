// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/map_check_warnings.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdlib>
#include <deque>

#include "gfx/tile.h"
#include "levels/warning_marks.h"
#include "util/decimal_word.h"
#include "world/map.h"

namespace {

std::string cell_name(int c, int grid_row) {
    return "cell (" + std::to_string(c) + ", " + std::to_string(grid_row - MAP_SKY_ROWS) + ")";
}

// A gun of the map as the game makes it from its tile.
struct Gun {
    enum Kind { CANNON, TURRET } kind;
    const char* name;
    int direction;  // cannons: 0 up 1 down 2 right 3 left; turrets: 0 floor 1 ceiling 2 left wall 3 right wall
    int column;
    int row;  // grid row
};

bool gun_for_tile(int t, int c, int r, Gun& gun) {
    WeaponTile w;
    if (!weapon_for_tile(t, w)) return false;
    switch (w.kind) {
        case ENEMY_CANNON: gun = Gun{Gun::CANNON, "cannon", w.direction, c, r}; break;
        case ENEMY_FAST_CANNON: gun = Gun{Gun::CANNON, "fast cannon", w.direction, c, r}; break;
        case ENEMY_TURRET: gun = Gun{Gun::TURRET, "turret", w.direction, c, r}; break;
        case ENEMY_SMART_TURRET: gun = Gun{Gun::TURRET, "smart turret", w.direction, c, r}; break;
        default: return false;
    }
    return true;
}

// Does the gun fire at a ship at pixel (sx, sy)? The cannons' bands and the
// turrets' arcs and range as the enemies test them.
bool gun_fires_at(const Gun& g, int sx, int sy) {
    int x = g.column * TILE_SIZE, y = g.row * TILE_SIZE;
    if (g.kind == Gun::CANNON) {
        switch (g.direction) {
            case 0: return x - 8 <= sx && sx <= x + 24 && y - 160 < sy && sy < y;
            case 1: return x - 8 <= sx && sx <= x + 24 && y < sy && sy < y + 160;
            case 2: return y - 8 <= sy && sy <= y + 24 && x < sx && sx < x + 160;
            default: return y - 8 <= sy && sy <= y + 24 && x - 160 < sx && sx < x;
        }
    }
    int dx = sx - (x + 8), dy = sy - (y + 8);
    if (dx * dx + dy * dy >= 30000) return false;
    double a = std::atan2((double)dy, (double)dx) * 180.0 / M_PI;
    if (a < 0) a += 360;
    switch (g.direction) {
        case 0: return a >= 205 && a <= 345;
        case 1: return a >= 15 && a <= 175;
        case 2: return a >= 285 || a <= 75;
        default: return a >= 105 && a <= 255;
    }
}

class Warner {
public:
    Warner(const MapFile& map, const std::string& file, const TileOpenness& open)
        : map(map), file(file), open_tile(open), w(map.width), g(map.grid_rows()) {}

    std::vector<Diagnostic> run() {
        if (w < 2) return out;
        fly_everywhere();
        check_start();
        check_passages();
        check_door_posts();
        check_guns();
        check_door_cues();
        return out;
    }

private:
    void warn_at(const char* kind, int c, int grid_row, const std::string& message) {
        Diagnostic d{file, 0, 0, "warning: " + message};
        d.kind = kind;
        d.at_cell = true;
        d.cell_column = c;
        d.cell_row = grid_row - MAP_SKY_ROWS;
        out.push_back(d);
    }

    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < w && r < g; }
    bool is_door(int c, int r) const {
        int t = map.tile(c, r);
        return t == TILE_DOOR_LEFT || t == TILE_DOOR_RIGHT;
    }
    // Open with every door open: where the ship can ever be.
    bool open(int c, int r) const {
        if (!inside(c, r)) return false;
        int t = map.tile(c, r);
        return t < 0 || is_door(c, r) || open_tile[t] || tile_opens_by_itself(t);
    }
    // Open for a shot: doors taken as shut.
    bool clear(int c, int r) const { return open(c, r) && !is_door(c, r); }

    // The ship's 2 x 2 positions reachable from its start, doors open.
    void fly_everywhere() {
        start_c = std::max(0, std::min(w - 2, (w * 8 - 8) / TILE_SIZE));
        start_r = (32 - 7) / TILE_SIZE;
        std::vector<bool> cells((size_t)w * g);
        for (int r = 0; r < g; r++)
            for (int c = 0; c < w; c++) cells[(size_t)r * w + c] = open(c, r);
        std::vector<int> door_column = map_door_columns(map);
        reach = ship_reach(FlightGrid{cells, door_column, w, g}, {{start_c, start_r}});
    }
    bool reached(int c, int r) const { return inside(c, r) && reach[(size_t)r * w + c]; }
    // Cells covered by some reachable ship position.
    bool flown(int c, int r) const {
        return reached(c, r) || reached(c - 1, r) || reached(c, r - 1) || reached(c - 1, r - 1);
    }

    // Left alone, the ship falls straight down from its start: the cells
    // under it, one to each side for room, must be open a few rows into the
    // cave.
    void check_start() {
        for (int r = start_r; r < MAP_SKY_ROWS + WARN_START_DROP_ROWS && r < g; r++)
            for (int c = start_c - 1; c <= start_c + 2; c++)
                if (c >= 0 && c < w && !open(c, r)) {
                    warn_at(WARN_KIND_START, c, r,
                            "the ship starts right above terrain: falling from its start it meets " +
                                cell_name(c, r) + ", less than " + std::to_string(WARN_START_DROP_ROWS) +
                                " rows into the cave; put the way in under the start");
                    return;
                }
    }

    int run_length(int c, int r, int dc, int dr) const {
        int n = 0;
        for (int k = 1; open(c + k * dc, r + k * dr); k++) n++;
        return n;
    }

    // A flown cell of a shaft less than three cells wide, or of a tunnel
    // less than three cells high, is a tight spot; one warning per connected spot. Door
    // rows are left out: a door is always a narrow gap, on purpose.
    void check_passages() {
        std::vector<bool> tight((size_t)w * g, false);
        for (int r = MAP_SKY_ROWS; r < g; r++)
            for (int c = 0; c < w; c++) {
                if (!flown(c, r) || is_door(c, r) || !open(c, r)) continue;
                // A shaft is open above and below, a tunnel on both sides;
                // a notch in a wall is neither.
                bool shaft = open(c, r - 1) && open(c, r + 1);
                bool tunnel = open(c - 1, r) && open(c + 1, r);
                int across = 1 + run_length(c, r, -1, 0) + run_length(c, r, 1, 0);
                int down = 1 + run_length(c, r, 0, -1) + run_length(c, r, 0, 1);
                if ((shaft && across < WARN_PASSAGE_CELLS) || (tunnel && down < WARN_PASSAGE_CELLS))
                    tight[(size_t)r * w + c] = true;
            }
        std::vector<bool> seen((size_t)w * g, false);
        for (int r = 0; r < g; r++)
            for (int c = 0; c < w; c++) {
                size_t i = (size_t)r * w + c;
                if (!tight[i] || seen[i]) continue;
                std::deque<std::pair<int, int>> queue{{c, r}};
                seen[i] = true;
                while (!queue.empty()) {
                    auto [qc, qr] = queue.front();
                    queue.pop_front();
                    const int dc[4] = {1, -1, 0, 0}, dr[4] = {0, 0, 1, -1};
                    for (int k = 0; k < 4; k++) {
                        int nc = qc + dc[k], nr = qr + dr[k];
                        if (!inside(nc, nr)) continue;
                        size_t j = (size_t)nr * w + nc;
                        if (tight[j] && !seen[j]) {
                            seen[j] = true;
                            queue.push_back({nc, nr});
                        }
                    }
                }
                warn_at(WARN_KIND_TIGHT, c, r,
                        "the way is narrower than " + std::to_string(WARN_PASSAGE_CELLS) + " cells at " +
                            cell_name(c, r) + ": the ship (16 pixels) has a few pixels to spare there");
            }
    }

    // Each door pair opens to a 28-pixel gap between two posts; two pairs
    // side by side leave the posts standing in the middle of the way.
    void check_door_posts() {
        for (int r = 0; r < g; r++)
            for (int c = 0; c + 3 < w; c++)
                if (map.tile(c, r) == TILE_DOOR_LEFT && map.tile(c + 1, r) == TILE_DOOR_RIGHT &&
                    map.tile(c + 2, r) == TILE_DOOR_LEFT && map.tile(c + 3, r) == TILE_DOOR_RIGHT)
                    warn_at(WARN_KIND_POSTS, c, r,
                            "two doors side by side at " + cell_name(c, r) +
                                " leave their posts in the middle of the way when open: "
                                "the way looks wide but the gaps are 28 pixels each; "
                                "narrow the shaft to one door");
    }

    // Is the straight line between two pixels clear of rock and doors?
    bool line_clear(int x0, int y0, int x1, int y1, int gun_c, int gun_r) const {
        int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0)) / 4 + 1;
        for (int k = 0; k <= steps; k++) {
            int x = x0 + (x1 - x0) * k / steps, y = y0 + (y1 - y0) * k / steps;
            int c = x / TILE_SIZE, r = y / TILE_SIZE;
            if (c == gun_c && r == gun_r) continue;
            if (!clear(c, r)) return false;
        }
        return true;
    }

    // Does the view the camera shows around a ship at (sx, sy), kept inside
    // the map as the game keeps it, show any of the gun? A turret's barrel
    // reaches `reach` pixels beyond its cell.
    bool in_view(int sx, int sy, int c, int r, int reach) const {
        int cx = std::max(0, std::min(sx - VIEW_SHIP_X, w * TILE_SIZE - VIEW_WIDTH));
        int cy = std::max(0, std::min(sy - VIEW_SHIP_Y, g * TILE_SIZE - VIEW_HEIGHT));
        int x0 = c * TILE_SIZE - reach, y0 = r * TILE_SIZE - reach;
        int x1 = (c + 1) * TILE_SIZE + reach, y1 = (r + 1) * TILE_SIZE + reach;
        return x1 > cx && x0 < cx + VIEW_WIDTH && y1 > cy && y0 < cy + VIEW_HEIGHT;
    }

    void check_guns() {
        for (int gr = 0; gr < g; gr++)
            for (int gc = 0; gc < w; gc++) {
                Gun gun;
                if (!gun_for_tile(map.tile(gc, gr), gc, gr, gun)) continue;
                bool warned = false;
                for (int r = 0; r < g && !warned; r++)
                    for (int c = 0; c < w && !warned; c++) {
                        if (!reached(c, r)) continue;
                        int sx = (c + 1) * TILE_SIZE, sy = (r + 1) * TILE_SIZE;
                        int reach = gun.kind == Gun::TURRET ? TILE_SIZE / 2 : 0;
                        if (in_view(sx, sy, gc, gr, reach) || !gun_fires_at(gun, sx, sy)) continue;
                        if (!line_clear(gc * TILE_SIZE + 8, gr * TILE_SIZE + 8, sx, sy, gc, gr)) continue;
                        warn_at(WARN_KIND_GUN, gc, gr,
                                std::string("the ") + gun.name + " at " + cell_name(gc, gr) +
                                    " can hit the ship at " + cell_name(c, r) + " from outside the view");
                        warned = true;
                    }
            }
    }

    // A switch's colour family, from its tile (unlit or lit): 0 cyan,
    // 1 green, 2 white; -1 for no switch.
    static int switch_family(int t) {
        if (t >= 256 && t <= 299) t -= 140;
        if (t >= 116 && t <= 119) return 0;
        if (t >= 136 && t <= 139) return 1;
        if (t >= 156 && t <= 159) return 2;
        return -1;
    }
    static int cue_family(int t) {
        for (int f = 0; f < 3; f++)
            if (t == DOOR_CUE_TILES[f]) return f;
        return -1;
    }

    // A door worked by a switch shows the switch's colour: a cue block of
    // its family within DOOR_CUE_REACH cells of the door pair. And the
    // family must name one switch, or the cue points at two.
    void check_door_cues() {
        static const char* const family_names[3] = {"cyan", "green", "white"};
        std::vector<int> switch_families;  // by switch number - 1, reading order
        std::vector<std::pair<int, int>> switch_cells;
        for (int r = 0; r < g; r++)
            for (int c = 0; c < w; c++) {
                int f = switch_family(map.tile(c, r));
                if (f < 0) continue;
                for (size_t k = 0; k < switch_families.size(); k++)
                    if (switch_families[k] == f)
                        warn_at(WARN_KIND_CUE, c, r,
                                std::string("the switch at ") + cell_name(c, r) + " has the colour (" +
                                    family_names[f] + ") of the switch at " +
                                    cell_name(switch_cells[k].first, switch_cells[k].second) +
                                    ": a door's cue cannot tell which works it");
                switch_families.push_back(f);
                switch_cells.push_back({c, r});
            }
        size_t door = 0;
        for (int r = MAP_SKY_ROWS; r < g; r++)
            for (int c = 0; c < w; c++) {
                if (map.tile(c, r) != TILE_DOOR_LEFT) continue;
                int link = door < map.doors.size() ? map.doors[door].link : 0;
                door++;
                if (link < 1 || link > (int)switch_families.size()) continue;
                int family = switch_families[(size_t)link - 1];
                bool cued = false;
                for (int y = r - DOOR_CUE_REACH; y <= r + DOOR_CUE_REACH && !cued; y++)
                    for (int x = c - DOOR_CUE_REACH; x <= c + 1 + DOOR_CUE_REACH && !cued; x++)
                        cued = cue_family(map.tile(x, y)) == family;
                if (!cued) {
                    auto [sc, sr] = switch_cells[(size_t)link - 1];
                    warn_at(WARN_KIND_CUE, c, r,
                            "the door at " + cell_name(c, r) + " is worked by the switch at " +
                                cell_name(sc, sr) + " but shows no cue of its colour (" +
                                family_names[family] + "): put a cue-" + family_names[family] +
                                " block within " + std::to_string(DOOR_CUE_REACH) + " cells of the door");
                }
            }
    }

    const MapFile& map;
    const std::string& file;
    const TileOpenness& open_tile;
    int w;
    int g;
    int start_c = 0;
    int start_r = 0;
    std::vector<bool> reach;
    std::vector<Diagnostic> out;
};

// "label value" of a pack line.
bool pack_line(const std::string& text, std::string& label, std::string& value) {
    size_t a = text.find_first_not_of(" \t");
    if (a == std::string::npos) return false;
    size_t b = text.find_first_of(" \t", a);
    label = text.substr(a, b == std::string::npos ? std::string::npos : b - a);
    size_t v = b == std::string::npos ? std::string::npos : text.find_first_not_of(" \t", b);
    value = v == std::string::npos ? "" : text.substr(v);
    return true;
}

}  // namespace

std::vector<Diagnostic> map_warnings(const MapFile& map, const std::string& file_name,
                                     const TileOpenness& open) {
    return Warner(map, file_name, open).run();
}

std::vector<Diagnostic> pack_fuel_check(const std::string& text, const std::string& file_name,
                                        int max_fuel) {
    std::vector<Diagnostic> problems;
    std::string map_name;
    for (const TextLine& line : text_lines(text)) {
        std::string label, value;
        if (!pack_line(line.text, label, value)) continue;
        if (label == "map") map_name = value;
        if (label != "fuel") continue;
        long long fuel;
        if (!decimal_word(value, LLONG_MIN, LLONG_MAX, fuel) || fuel <= max_fuel) continue;
        problems.push_back(Diagnostic{file_name, line.number, 0,
                                      map_name + " starts with " + value + " units of fuel; this pack fills at most " +
                                          std::to_string(max_fuel) + " (a full tank): place fuel stations instead"});
    }
    return problems;
}
