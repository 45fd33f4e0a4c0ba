// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/map_file.h"

#include <cerrno>
#include <cstring>

#include "packs/pack_files.h"
#include "util/int_scan.h"
#include "world/map.h"

// Turns a MapFile into the map file's text and back. Cells are tile numbers with -1 for empty in
// memory and one higher in the file. The text holds no door count: the parser counts left door
// halves in the grid and then expects that many pairs, so grid and door list must agree. Parsing
// goes through a Reader, which remembers where the last number began so that a message can point
// at it. The read and write functions add only the file access.
int MapFile::grid_rows() const { return rows + MAP_SKY_ROWS; }

int MapFile::tile(int column, int grid_row) const {
    // The sky is not stored: grid row MAP_SKY_ROWS is row 0 of the cells, and a sky row comes out
    // negative and gives -1.
    int row = grid_row - MAP_SKY_ROWS;
    if (column < 0 || column >= width || row < 0 || row >= rows) return -1;
    return cells[(size_t)row * width + column];
}

// Writes the door pairs as they are. With one pair too many or too few, a reader would take the
// wrong number for the tank count.
std::string map_file_text(const MapFile& map) {
    std::string out = std::to_string(map.width) + " " + std::to_string(map.rows) + "\n";
    for (int r = 0; r < map.rows; r++) {
        for (int c = 0; c < map.width; c++) {
            if (c > 0) out += ' ';
            out += std::to_string(map.cells[(size_t)r * map.width + c] + 1);
        }
        out += '\n';
    }
    for (const MapDoorPair& d : map.doors)
        out += std::to_string(d.opening) + " " + std::to_string(d.link) + "\n";
    out += std::to_string(map.tanks.size()) + "\n";
    for (const MapTank& t : map.tanks)
        out += std::to_string(t.column) + " " + std::to_string(t.row) + " " + std::to_string(t.type) +
               "\n";
    out += std::to_string(map.background) + "\n";
    return out;
}

namespace {

// Reads numbers and reports failures at the place they happen.
class Reader {
public:
    Reader(const std::string& text, const std::string& file, Diagnostic& error)
        : scan(text), file(file), error(error) {}

    bool number(int& out, const std::string& what) {
        mark();
        if (scan.at_end()) return fail_here("the file ends where " + what + " should follow");
        size_t start = scan.position();
        if (scan.next(out)) return true;
        // Goes back to the start of the token so that the message can quote it.
        scan.set_position(start);
        std::string word;
        scan.next_word(word, 20);
        return fail_here("'" + word + "' is not a number (" + what + ")");
    }

    // Reads a number and checks its range.
    bool ranged(int& out, long long lo, long long hi, const std::string& what) {
        // The value is stored before its range is tested, so on failure out may hold a number
        // outside the range.
        if (!number(out, what)) return false;
        if (out < lo || out > hi)
            return fail_here(what + " is " + std::to_string(out) + ", must be " + std::to_string(lo) +
                             ".." + std::to_string(hi));
        return true;
    }

    bool at_end() { return scan.at_end(); }

    // Marks the next token as the place of the next message.
    void mark() {
        scan.at_end();
        // Set before the number is read and not moved by reading, so a range message still points
        // at the number just read.
        token_start = scan.position();
    }

    // Turns the marked offset into a line and column, and returns false so that callers can return
    // it directly.
    bool fail_here(const std::string& message) {
        error.file = file;
        text_position(scan.text(), token_start, error.line, error.column);
        error.message = message;
        return false;
    }

private:
    IntScanner scan;
    const std::string& file;
    Diagnostic& error;
    size_t token_start = 0;
};

// Both count from 0, without the sky: the third number of the second grid line is "column 2, row
// 1".
std::string cell_name(int column, int file_row) {
    return "column " + std::to_string(column) + ", row " + std::to_string(file_row);
}

}  // namespace

bool map_file_parse(const std::string& text, const std::string& file_name, MapFile& out,
                    Diagnostic& error) {
    // Clears the map first, so after a failure it holds only what was read up to the fault.
    out = MapFile();
    Reader in(text, file_name, error);
    int w = 0, h = 0;
    if (!in.number(w, "the width") || !in.number(h, "the height")) return false;
    if (w < 1) return in.fail_here("the width is " + std::to_string(w) + ", must be at least 1");
    if (h < 1) return in.fail_here("the height is " + std::to_string(h) + ", must be at least 1");
    // 100000 x 100000 would overflow int, so the product is taken in long long. The test comes
    // before the cells are allocated.
    long long cells = (long long)w * ((long long)h + MAP_SKY_ROWS);
    if (cells > MAP_MAX_CELLS)
        return in.fail_here("the map is too large: " + std::to_string(w) + " x (" +
                            std::to_string(h) + " + " + std::to_string(MAP_SKY_ROWS) +
                            " sky rows) = " + std::to_string(cells) + " cells, at most " +
                            std::to_string(MAP_MAX_CELLS));
    out.width = w;
    out.rows = h;
    out.cells.assign((size_t)w * h, -1);
    size_t door_count = 0;
    for (int r = 0; r < h; r++) {
        for (int c = 0; c < w; c++) {
            int v = 0;
            // TILE_COUNT itself is allowed because the file value is one higher than the tile: it
            // stands for tile TILE_COUNT - 1.
            if (!in.ranged(v, 0, TILE_COUNT, "the cell at " + cell_name(c, r))) return false;
            out.cells[(size_t)r * w + c] = v - 1;
            // Right halves are not counted, since a pair of numbers belongs to a whole door.
            if (v - 1 == TILE_DOOR_LEFT) door_count++;
        }
    }
    for (size_t i = 0; i < door_count; i++) {
        MapDoorPair d;
        std::string which = "door " + std::to_string(i + 1) + " of " + std::to_string(door_count);
        if (!in.ranged(d.opening, 0, DOOR_OPEN, "the opening of " + which)) return false;
        // The link is not compared with the switches in the grid.
        if (!in.ranged(d.link, 0, 1000000, "the switch link of " + which)) return false;
        out.doors.push_back(d);
    }
    int tanks = 0;
    if (!in.ranged(tanks, 0, MAP_MAX_TANKS, "the number of tanks")) return false;
    for (int i = 0; i < tanks; i++) {
        MapTank t;
        std::string which = "tank " + std::to_string(i + 1);
        // Column and row may be any number here; only the type has a range.
        if (!in.number(t.column, "the column of " + which) || !in.number(t.row, "the row of " + which) ||
            !in.ranged(t.type, 0, 3, "the type of " + which))
            return false;
        out.tanks.push_back(t);
    }
    if (in.at_end()) return true;  // the game reads background 0 then
    if (!in.ranged(out.background, 0, 2, "the background")) return false;
    // Extra door pairs show up here. If no door is in the grid but the file goes on with "0 0 0
    // 1", the first 0 is read as the tank count, the second as the background, and the third is
    // reported.
    if (!in.at_end()) {
        // Without this the message would point at the background, the last number read.
        in.mark();
        return in.fail_here("unexpected number after the background (do the door pairs match the doors?)");
    }
    return true;
}

// The path also serves as the file name in messages. If the file cannot be read, the map stays
// unchanged.
bool map_file_read(const std::string& path, MapFile& out, Diagnostic& error) {
    std::string text;
    if (!source_file_read(path, text, error)) return false;
    return map_file_parse(text, path, out, error);
}

bool map_file_write(const std::string& path, const MapFile& map, Diagnostic& error) {
    if (write_file_bytes(path, map_file_text(map))) return true;
    error = Diagnostic{path, 0, 0, std::string("cannot write the file: ") + std::strerror(errno)};
    return false;
}
