// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/map_check.h"

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>

#include <deque>

#include "gfx/picture.h"
#include "gfx/tile.h"
#include "world/map.h"

namespace {

// Judges whether a map can be flown from start to ball and back to the top, and exports the same
// reading of the map as open-cell grids. One scan of the tiles collects stands, switches and
// doors; the later checks read those lists. Flying is a breadth-first search over 2 x 2 blocks,
// repeated with an updated set of open doors until no reachable switch opens another. The route
// check and the exported grids both use the free functions at the end, so they share one rule for
// where the ship fits.
std::string cell_name(int c, int grid_row) {
    return "cell (" + std::to_string(c) + ", " + std::to_string(grid_row - MAP_SKY_ROWS) + ")";
}

// One entry per left door half in reading order, whether or not a right half follows it. An
// entry's index is also its index in the map's door settings and in door_open.
struct DoorInfo {
    int column;
    int row;  // grid row
    MapDoorPair settings;
};

// Serves for ball stands as well as switches: both are needed only as a place in the grid, sky
// rows counted.
struct SwitchInfo {
    int column;
    int row;
};

// Works on one map, once: collect appends to the lists, so a second run on the same object would
// count every stand, switch and door twice. Everything that asks about open doors needs collect
// first and then a filled door_open.
class Checker {
public:
    Checker(const MapFile& map, const std::string& file, const TileOpenness& open)
        : map(map), file(file), open_tile(open), w(map.width), g(map.grid_rows()) {}

    // The open cells before and after the ball is taken, as check_routes
    // counts them.
    bool flight_cells(MapFlightCells& out) {
        collect();
        // stands[0] is read just below, and a ship block needs two columns, so both cases must
        // leave here.
        if (stands.empty() || w < 2) return false;
        out.width = w;
        out.rows = g;
        // The ship's centre is at pixel w * 8, so the block's left column is the cell holding the
        // pixel 8 to the left of it. With 16-pixel cells and a map 20 wide, (160 - 8) / 16 = 9:
        // columns 9 and 10 meet at pixel 160. The clamp keeps both columns on a narrow map.
        out.start_column = std::max(0, std::min(w - 2, (w * 8 - 8) / TILE_SIZE));
        out.start_row = (32 - 7) / TILE_SIZE;
        out.stand_column = stands[0].column;
        out.stand_row = stands[0].row;
        door_open.assign(doors.size(), false);
        for (size_t i = 0; i < doors.size(); i++) door_open[i] = doors[i].settings.opening > 0;
        // Reads door_open, so the doors must have their starting state by now. On false, out is
        // already partly filled and its grids are not to be used.
        if (!block_open(out.start_column, out.start_row)) return false;
        out.open_before = open_cells();
        out.door_column = door_column;
        // Taking the ball flips the doors with link 0 and leaves the others alone. Link 0 with
        // opening 0 goes from shut to open, link 0 with a positive opening goes from open to shut,
        // and link 2 with opening 0 stays shut until switch 2 is pressed.
        for (size_t i = 0; i < doors.size(); i++)
            door_open[i] = doors[i].settings.link == 0 ? doors[i].settings.opening == 0
                                                       : doors[i].settings.opening > 0;
        // Kept before the loop below starts opening doors; afterwards door_open could no longer
        // tell which doors a switch was needed for.
        std::vector<bool> closed_after_taking(doors.size());
        for (size_t i = 0; i < doors.size(); i++) closed_after_taking[i] = !door_open[i];
        std::vector<std::pair<int, int>> ball_blocks = ball_catch_places(stands[0].column, stands[0].row, w);
        std::vector<bool> pressed(switches.size(), false);
        // Each opened door may bring another switch within reach, so flying and pressing repeat
        // until a pass opens nothing. Doors only ever open in here, so there is at most one pass
        // per door and a last one without change.
        for (bool changed = true; changed;) {
            changed = false;
            std::vector<bool> ball = ball_cells(fly(ball_blocks));
            for (size_t s = 0; s < switches.size(); s++) {
                if (pressed[s] || !switch_pressable(switches[s], ball)) continue;
                pressed[s] = true;
                for (size_t i = 0; i < doors.size(); i++)
                    if (doors[i].settings.link == (int)s + 1 && !door_open[i]) door_open[i] = changed = true;
            }
        }
        out.open_after = open_cells();
        out.switches.clear();
        out.switch_needed.assign(switches.size(), false);
        for (size_t s = 0; s < switches.size(); s++) {
            out.switches.push_back({switches[s].column, switches[s].row});
            for (size_t i = 0; i < doors.size(); i++)
                if (doors[i].settings.link == (int)s + 1 && closed_after_taking[i]) out.switch_needed[s] = true;
        }
        return true;
    }

    // collect has to come first, and the order of the checks is the order of the reported faults.
    // The route check starts from stands[0], so it is left out when there is no stand; with
    // several, it uses the first.
    std::vector<Diagnostic> run() {
        collect();
        check_doors();
        check_ball_stand();
        check_tanks();
        if (stands.size() >= 1) check_routes();
        return problems;
    }

private:
    void report(const std::string& message) { problems.push_back(Diagnostic{file, 0, 0, message}); }
    // Takes a grid row and stores it with the sky rows subtracted, as cell_name prints it, so the
    // text and the stored cell agree. Cells in the sky get negative rows.
    void report_at(int c, int grid_row, const std::string& message) {
        Diagnostic d{file, 0, 0, message};
        d.at_cell = true;
        d.cell_column = c;
        d.cell_row = grid_row - MAP_SKY_ROWS;
        problems.push_back(d);
    }

    int tile(int c, int r) const { return map.tile(c, r); }
    bool inside(int c, int r) const { return c >= 0 && r >= 0 && c < w && r < g; }

    // Open for the ship and the ball, doors taken as closed.
    bool open_base(int c, int r) const {
        if (!inside(c, r)) return false;
        int t = tile(c, r);
        // A negative tile number is an empty cell. It must be dealt with before the table lookup,
        // where it would be a bad index.
        if (t < 0) return true;
        // Doors are shut here whatever the openness table says about their tiles; open_now alone
        // adds the open ones.
        if (t == TILE_DOOR_LEFT || t == TILE_DOOR_RIGHT) return false;
        return open_tile[t] || tile_opens_by_itself(t);
    }

    // Adds to open_base the cells of doors that door_open marks as open. A cell outside the map is
    // never open, and the test for that must come before the door_at lookup.
    bool open_now(int c, int r) const {
        if (open_base(c, r)) return true;
        if (!inside(c, r)) return false;
        int d = door_at[(size_t)r * w + c];
        return d >= 0 && door_open[d];
    }

    // The cells open now, doors as door_open has them.
    std::vector<bool> open_cells() const {
        std::vector<bool> open((size_t)w * g);
        for (int r = 0; r < g; r++)
            for (int c = 0; c < w; c++) open[(size_t)r * w + c] = open_now(c, r);
        return open;
    }

    // Scans row by row from the left, and that order carries meaning: it decides which stand is
    // the first, gives switches their numbers from 1, and matches doors to their settings.
    void collect() {
        door_column = map_door_columns(map);
        door_at.assign((size_t)w * g, -1);
        for (int r = 0; r < g; r++)
            for (int c = 0; c < w; c++) {
                int t = tile(c, r);
                if (t == TILE_BALL_STAND) stands.push_back(SwitchInfo{c, r});
                if (is_switch_tile(t)) switches.push_back(SwitchInfo{c, r});
                if (t == TILE_DOOR_LEFT) {
                    int index = (int)doors.size();
                    // Settings belong to doors by position, the third left half taking the third
                    // entry. A door beyond the end of the list gets the default settings.
                    MapDoorPair settings = index < (int)map.doors.size() ? map.doors[index] : MapDoorPair();
                    doors.push_back(DoorInfo{c, r, settings});
                    door_at[(size_t)r * w + c] = index;
                    // Both halves point to the same door, so they open together. A right half
                    // without a left one keeps -1 and stays a wall.
                    if (c + 1 < w && tile(c + 1, r) == TILE_DOOR_RIGHT) door_at[(size_t)r * w + c + 1] = index;
                }
            }
    }

    void check_doors() {
        for (int r = 0; r < g; r++)
            for (int c = 0; c < w; c++) {
                int t = tile(c, r);
                // The edge test comes first so that the tile past the last column is not asked
                // for.
                if (t == TILE_DOOR_LEFT && (c + 1 >= w || tile(c + 1, r) != TILE_DOOR_RIGHT))
                    report_at(c, r, "the door at " + cell_name(c, r) +
                           " has no right half (tile 114) in the cell to its right");
                if (t == TILE_DOOR_RIGHT && (c == 0 || tile(c - 1, r) != TILE_DOOR_LEFT))
                    report_at(c, r, "the door half at " + cell_name(c, r) +
                           " (tile 114) has no left half (tile 113) beside it");
            }
        for (const DoorInfo& d : doors) {
            int link = d.settings.link;
            // Switches count from 1, so with two switches link 2 is accepted and link 3 is
            // reported. Link 0 means the ball works the door and needs no switch.
            if (link != 0 && link > (int)switches.size())
                report_at(d.column, d.row, "the door at " + cell_name(d.column, d.row) + " is linked to switch " +
                       std::to_string(link) + ", but the map has " +
                       (switches.empty() ? std::string("no switches")
                                         : "only " + std::to_string(switches.size()) + " switch" +
                                               (switches.size() == 1 ? "" : "es")));
        }
    }

    void check_ball_stand() {
        if (stands.empty()) {
            report("the map has no ball stand (tile 110)");
            return;
        }
        if (stands.size() > 1) {
            std::string where;
            for (const SwitchInfo& s : stands) where += " " + cell_name(s.column, s.row);
            report_at(stands[1].column, stands[1].row, std::to_string(stands.size()) + " ball stands:" + where +
                   "; the game puts the ball only on the first");
        }
        const SwitchInfo& s = stands[0];
        // Doors count as shut here, so a door above the stand is a fault too. So is a stand in row
        // 0, as the row above it is off the map.
        if (!open_base(s.column, s.row - 1))
            report_at(s.column, s.row - 1, "the cell above the ball stand at " + cell_name(s.column, s.row) +
                   " is not open: the ball rests there");
    }

    void check_tanks() {
        for (size_t i = 0; i < map.tanks.size(); i++) {
            const MapTank& t = map.tanks[i];
            std::string name = "tank " + std::to_string(i + 1) + " (" + std::to_string(t.column) + " " +
                               std::to_string(t.row) + " " + std::to_string(t.type) + ")";
            // The hull covers the tank's column and the one to its left, so column 0 would put
            // half of it off the map. On a map 20 wide, columns 1 to 19 pass. The cell lookups
            // below rely on this test.
            if (t.column < 1 || t.column >= w || t.row < 0 || t.row >= g) {
                report(name + " is off the map: its hull must lie on columns 0.." +
                       std::to_string(w - 1) + " and rows 0.." + std::to_string(g - 1) +
                       " (sky rows counted)");
                continue;
            }
            std::string where = " at " + cell_name(t.column, t.row);
            if (!open_base(t.column - 1, t.row) || !open_base(t.column, t.row)) {
                report_at(t.column, t.row, name + where + " is inside terrain: its hull covers the cells left of and at its column");
                continue;
            }
            // Each of the two columns needs ground of its own somewhere below. A door stops the
            // search like rock, since open_base takes it as shut.
            for (int c = t.column - 1; c <= t.column; c++) {
                int r = t.row + 1;
                while (r < g && open_base(c, r)) r++;
                if (r >= g) {
                    report_at(c, t.row, name + where + " has no ground below its hull in column " + std::to_string(c) +
                           ": it would fall through the bottom of the map");
                    // One report per tank is enough, even if both columns are bottomless.
                    break;
                }
            }
        }
    }

    // --- flying ---
    bool block_open(int c, int r) const {
        std::vector<bool> open = open_cells();
        return ship_fits(FlightGrid{open, door_column, w, g}, c, r);
    }

    std::vector<bool> fly(const std::vector<std::pair<int, int>>& starts) const {
        // FlightGrid holds references, so the cells need a named local that lives until the search
        // returns.
        std::vector<bool> open = open_cells();
        return ship_reach(FlightGrid{open, door_column, w, g}, starts);
    }

    // Cells the towed ball can be in: those the ship covers, and open cells
    // a few steps beyond them.
    std::vector<bool> ball_cells(const std::vector<bool>& ship) const {
        std::vector<int> distance((size_t)w * g, -1);
        std::deque<std::pair<int, int>> queue;
        // A ship place is a top-left cell, so none lies in the last row or column, and the four
        // cells marked below stay inside the grid.
        for (int r = 0; r + 1 < g; r++)
            for (int c = 0; c + 1 < w; c++) {
                if (!ship[(size_t)r * w + c]) continue;
                for (int k = 0; k < 4; k++) {
                    int cc = c + (k & 1), rr = r + (k >> 1);
                    size_t i = (size_t)rr * w + cc;
                    if (distance[i] < 0) {
                        distance[i] = 0;
                        queue.push_back({cc, rr});
                    }
                }
            }
        const int dc[4] = {1, -1, 0, 0};
        const int dr[4] = {0, 0, 1, -1};
        while (!queue.empty()) {
            auto [c, r] = queue.front();
            queue.pop_front();
            int d = distance[(size_t)r * w + c];
            // Cells at the full distance count but are not expanded. With a reach of 5 and the
            // ship's cells ending at column 5 of an open corridor, the ball gets to column 10 and
            // not to 11.
            if (d >= BALL_REACH_CELLS) continue;
            for (int k = 0; k < 4; k++) {
                int nc = c + dc[k], nr = r + dr[k];
                // Also false outside the map, which makes the index below valid. Shut doors stop
                // the ball as they stop the ship.
                if (!open_now(nc, nr)) continue;
                size_t i = (size_t)nr * w + nc;
                if (distance[i] >= 0) continue;
                distance[i] = d + 1;
                queue.push_back({nc, nr});
            }
        }
        std::vector<bool> out((size_t)w * g);
        for (size_t i = 0; i < out.size(); i++) out[i] = distance[i] >= 0;
        return out;
    }

    // The switch's own cell need not be open; the ball has to reach one of the four cells that
    // share a side with it. Diagonal neighbours do not count.
    bool switch_pressable(const SwitchInfo& s, const std::vector<bool>& ball) const {
        const int dc[4] = {1, -1, 0, 0};
        const int dr[4] = {0, 0, 1, -1};
        for (int k = 0; k < 4; k++) {
            int c = s.column + dc[k], r = s.row + dr[k];
            if (inside(c, r) && ball[(size_t)r * w + c]) return true;
        }
        return false;
    }

    void check_routes() {
        if (w < 2) {
            report("the map is 1 column wide: the ship needs 2 x 2 open cells to fly");
            return;
        }
        // The ship starts at half the map's width, 32 pixels down: the 2 x 2
        // cells around that point.
        int start_c = std::max(0, std::min(w - 2, (w * 8 - 8) / TILE_SIZE));
        int start_r = (32 - 7) / TILE_SIZE;
        door_open.assign(doors.size(), false);
        // Must be set before block_open and fly, which see doors only through door_open.
        for (size_t i = 0; i < doors.size(); i++) door_open[i] = doors[i].settings.opening > 0;
        if (!block_open(start_c, start_r)) {
            report("the ship's start (pixel " + std::to_string(w * 8) + ", 32) is inside terrain");
            return;
        }
        const SwitchInfo& stand = stands[0];
        // These places are already cut to the map, so they can index the reach grid directly in
        // the test below.
        std::vector<std::pair<int, int>> ball_blocks = ball_catch_places(stand.column, stand.row, w);

        // Before the ball is taken nothing can move a door.
        std::vector<bool> ship = fly({{start_c, start_r}});
        std::vector<std::pair<int, int>> at_ball;
        for (auto b : ball_blocks)
            if (ship[(size_t)b.second * w + b.first]) at_ball.push_back(b);
        if (at_ball.empty()) {
            report_at(stand.column, stand.row, "no way for the ship from its start to the ball at " +
                   cell_name(stand.column, stand.row) +
                   " (it needs 2 x 2 open cells all the way and 1 or 2 cells of room above the "
                   "stand; a closed door is a wall until something opens it)");
            return;
        }

        // Taking the ball toggles the doors linked to it; then every switch
        // the ball can reach may open its doors.
        for (size_t i = 0; i < doors.size(); i++)
            door_open[i] = doors[i].settings.link == 0 ? doors[i].settings.opening == 0
                                                       : doors[i].settings.opening > 0;
        // The ship leaves from wherever beside the ball is still open.
        std::vector<bool> pressed(switches.size(), false);
        std::vector<bool> ball;
        for (;;) {
            // Flying restarts from the places around the ball, not from the ship's start, because
            // taking the ball may have shut the way in. Places that no longer fit are skipped by
            // the search.
            ship = fly(ball_blocks);
            ball = ball_cells(ship);
            bool changed = false;
            for (size_t s = 0; s < switches.size(); s++) {
                if (pressed[s] || !switch_pressable(switches[s], ball)) continue;
                // Marked even if no door is linked to it, because the last loop below reports
                // every switch left unmarked.
                pressed[s] = true;
                for (size_t i = 0; i < doors.size(); i++)
                    if (doors[i].settings.link == (int)s + 1 && !door_open[i]) {
                        door_open[i] = true;
                        changed = true;
                    }
            }
            // Nothing opened in this pass, so ship and pressed are final for the present doors and
            // the two tests below may use them.
            if (!changed) break;
        }
        bool out = false;
        // The first w entries are row 0, so the ship is out once its block can touch the top row
        // of the grid.
        for (int c = 0; c + 1 < w; c++) out = out || ship[c];
        if (!out)
            report_at(stand.column, stand.row, "no way for the ship to carry the ball from " + cell_name(stand.column, stand.row) +
                   " up to the top of the map (doors worked by the ball or by reachable switches "
                   "count as open)");
        for (size_t s = 0; s < switches.size(); s++)
            if (!pressed[s])
                report_at(switches[s].column, switches[s].row, "switch " + std::to_string(s + 1) + " at " +
                       cell_name(switches[s].column, switches[s].row) +
                       " is out of the ball's reach: no open cell beside it can be reached while "
                       "towing the ball");
    }

    const MapFile& map;
    const std::string& file;
    const TileOpenness& open_tile;
    int w;
    int g;
    std::vector<Diagnostic> problems;
    std::vector<SwitchInfo> stands;
    std::vector<SwitchInfo> switches;
    std::vector<DoorInfo> doors;
    // Per cell, row-major: index into doors, or -1. It tells which door decides whether the cell
    // is open.
    std::vector<int> door_at;
    // Per cell: the left column of the door pair rather than its index, as ship_fits needs it to
    // line the ship up with a doorway.
    std::vector<int> door_column;
    // The one state that changes while routes are searched; parallel to doors, and read by
    // open_now on every call.
    std::vector<bool> door_open;
};

}  // namespace

TileOpenness tile_openness_by_rule() {
    TileOpenness open(TILE_COUNT, false);
    for (int t = TILE_FUEL_STATION; t <= TILE_FUEL_STATION + 3; t++) open[t] = true;
    return open;
}

// On failure error is set and out is left as it was. On success out has one entry for each tile
// number.
bool tile_openness_from_mask(const std::string& path, TileOpenness& out, Diagnostic& error) {
    SDL_Surface* loaded = picture_read(path.c_str());
    if (loaded == nullptr) {
        error = Diagnostic{path, 0, 0, std::string("cannot load the mask sheet: ") + IMG_GetError()};
        return false;
    }
    // A copy with a known 32-bit layout lets the loop below read any picture's pixels the same
    // way, whatever format was loaded.
    SDL_Surface* sheet = SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0xFF0000,
                                              0xFF00, 0xFF, 0);
    if (sheet == nullptr) {
        SDL_FreeSurface(loaded);
        error = Diagnostic{path, 0, 0, "out of memory"};
        return false;
    }
    SDL_BlitSurface(loaded, nullptr, sheet, nullptr);
    SDL_FreeSurface(loaded);
    out.assign(TILE_COUNT, false);
    for (int t = 0; t < TILE_COUNT; t++) {
        bool empty = true;
        int x0 = tile_cell_x(t), y0 = tile_cell_y(t);
        for (int y = y0; y < y0 + TILE_SIZE && empty; y++)
            for (int x = x0; x < x0 + TILE_SIZE && empty; x++) {
                // Pixels past the sheet's edge are passed over and count as black, so a tile cell
                // lying wholly outside a small sheet comes out open.
                if (x >= sheet->w || y >= sheet->h) continue;
                // pitch is in bytes, so the row is found through a byte pointer before x counts
                // whole pixels.
                Uint32 p = ((Uint32*)((Uint8*)sheet->pixels + y * sheet->pitch))[x];
                // Only the three colour bytes are compared; the sheet has no alpha mask and its
                // top byte means nothing.
                if ((p & 0xFFFFFF) != 0) empty = false;
            }
        out[t] = empty;
    }
    SDL_FreeSurface(sheet);
    return true;
}

std::vector<Diagnostic> map_check(const MapFile& map, const std::string& file_name,
                                  const TileOpenness& open) {
    Checker checker(map, file_name, open);
    return checker.run();
}

bool map_flight_cells(const MapFile& map, const TileOpenness& open, MapFlightCells& out) {
    Checker checker(map, "", open);
    return checker.flight_cells(out);
}

std::vector<int> map_door_columns(const MapFile& map) {
    int w = map.width, g = map.grid_rows();
    std::vector<int> column((size_t)w * g, -1);
    for (int r = 0; r < g; r++)
        for (int c = 0; c < w; c++)
            if (map.tile(c, r) == TILE_DOOR_LEFT) {
                // A left half without its partner still marks its own cell, with its own column.
                column[(size_t)r * w + c] = c;
                if (c + 1 < w && map.tile(c + 1, r) == TILE_DOOR_RIGHT) column[(size_t)r * w + c + 1] = c;
            }
    return column;
}

// The block's cells are numbered 0 to 3, bit 0 of k giving the column and bit 1 the row. Off the
// map is false rather than an error, so callers may ask about any neighbour and use the index once
// the answer is true.
bool ship_fits(const FlightGrid& grid, int c, int r) {
    for (int k = 0; k < 4; k++) {
        int cc = c + (k & 1), rr = r + (k >> 1);
        if (cc < 0 || rr < 0 || cc >= grid.width || rr >= grid.rows) return false;
        size_t i = (size_t)rr * grid.width + cc;
        if (!grid.open[i]) return false;
        // A block touching a door must start at that door's left column. With pairs at columns 4-5
        // and 6-7, c = 4 and c = 6 fit, but c = 5 covers halves of two doors and c = 3 overlaps
        // the left half of the first.
        if (grid.door_column[i] >= 0 && grid.door_column[i] != c) return false;
    }
    return true;
}

std::vector<bool> ship_reach(const FlightGrid& grid, const std::vector<std::pair<int, int>>& starts) {
    const int w = grid.width;
    std::vector<bool> seen((size_t)w * grid.rows, false);
    std::deque<std::pair<int, int>> queue;
    // Starts that do not fit or occur twice are dropped, so an empty or wholly blocked list gives
    // a grid with nothing reached.
    for (auto s : starts)
        if (ship_fits(grid, s.first, s.second) && !seen[(size_t)s.second * w + s.first]) {
            seen[(size_t)s.second * w + s.first] = true;
            queue.push_back(s);
        }
    const int dc[4] = {1, -1, 0, 0};
    const int dr[4] = {0, 0, 1, -1};
    while (!queue.empty()) {
        auto [c, r] = queue.front();
        queue.pop_front();
        for (int k = 0; k < 4; k++) {
            int nc = c + dc[k], nr = r + dr[k];
            if (!ship_fits(grid, nc, nr)) continue;
            size_t i = (size_t)nr * w + nc;
            if (seen[i]) continue;
            // Marked when queued, not when taken out, so no place enters the queue twice.
            seen[i] = true;
            queue.push_back({nc, nr});
        }
    }
    return seen;
}

// For a stand at column 5, row 10, the ball rests in row 9 and the places are columns 4 and 5 in
// rows 7 and 8. From row 8 the ship's block covers the ball's row, from row 7 it ends just above
// it. Near the edges fewer places remain, perhaps none.
std::vector<std::pair<int, int>> ball_catch_places(int stand_column, int stand_row, int width) {
    std::vector<std::pair<int, int>> places;
    for (int c = stand_column - 1; c <= stand_column; c++)
        for (int r = stand_row - 3; r <= stand_row - 2; r++)
            if (c >= 0 && r >= 0 && c + 1 < width) places.push_back({c, r});
    return places;
}
