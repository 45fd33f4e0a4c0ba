// SPDX-License-Identifier: GPL-3.0-or-later
#include "art_source.h"
#include "util/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <sstream>

namespace {

// Loads two text formats into drawable pictures: letters on a coarse cell grid, and small sprites
// with a colour legend. Both loaders read the whole file into lines and walk them by index, each
// block taking rows up to its "end" line; error messages get their line number from that index.
// Letters then have their diagonal cells settled from neighbouring edges, and rendering scales
// each cell to a square of pixels and joins the letters into one mask. Sprites keep colours and
// opacity in parallel arrays, and drawing skips the clear pixels.
bool read_lines(const std::string& path, std::vector<std::string>& lines, std::string& error) {
    std::string whole;
    if (!read_regular_file(path, whole)) {
        error = path + ": cannot be read: " + file_error_text(errno);
        return false;
    }
    std::istringstream file(whole);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::string line;
    while (std::getline(file, line)) {
        // getline removes only the newline, so files with CRLF endings would keep a stray
        // character at the end of each row.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return true;
}

std::string trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return "";
    return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

// Used only between blocks. Inside a glyph a row may begin with '#' as a solid cell and must not
// be taken for a comment.
bool is_comment_or_blank(const std::string& line) {
    const std::string t = trimmed(line);
    return t.empty() || t[0] == '#';
}

// Which edges of a cell are solid: top, right, bottom, left.
bool solid_edge(Cell c, int edge) {
    switch (c) {
        case CELL_FULL: return true;
        case CELL_UPPER_LEFT: return edge == 0 || edge == 3;
        case CELL_UPPER_RIGHT: return edge == 0 || edge == 1;
        case CELL_LOWER_LEFT: return edge == 2 || edge == 3;
        case CELL_LOWER_RIGHT: return edge == 1 || edge == 2;
        // A diagonal not yet settled is still stored as CELL_EMPTY, so it offers no solid edge to
        // its neighbours.
        default: return false;
    }
}

// Settles the diagonal cells, repeating while any can be decided from the
// cells already known. False names the first one that stays open.
bool resolve_diagonals(Glyph& g, const std::vector<std::string>& art, int& bad_row) {
    // Indexed by edge number: dx and dy lead to the neighbour across that edge, and opposite gives
    // the neighbour's edge that touches it. The cell above touches this one with its bottom edge,
    // 2.
    const int dx[4] = {0, 1, 0, -1}, dy[4] = {-1, 0, 1, 0};
    const int opposite[4] = {2, 3, 0, 1};
    bool changed = true;
    // Each repeated pass has settled at least one cell, and settled cells are skipped, so the loop
    // ends. A choice is never revisited, even if neighbours settled later would have changed the
    // count.
    while (changed) {
        changed = false;
        for (int r = 0; r < g.rows; r++)
            for (int c = 0; c < g.columns; c++) {
                const char ch = art[(size_t)r][(size_t)c];
                if ((ch != '/' && ch != '\\') || g.at(c, r) != CELL_EMPTY) continue;
                // '/' divides the cell into upper-left (top, left edges) and
                // lower-right (bottom, right); '\' into upper-right and lower-left.
                const int a_edges[2] = {0, ch == '/' ? 3 : 1};
                const int b_edges[2] = {2, ch == '/' ? 1 : 3};
                int a = 0, b = 0;
                // For a '/' in the top left corner with a solid cell to its right and an empty one
                // below, a is 0 and b is 1, so the lower-right half is filled.
                for (int i = 0; i < 2; i++) {
                    const int ea = a_edges[i], eb = b_edges[i];
                    a += solid_edge(g.at(c + dx[ea], r + dy[ea]), opposite[ea]);
                    b += solid_edge(g.at(c + dx[eb], r + dy[eb]), opposite[eb]);
                }
                // A tie stays open; a neighbour settled later may break it in this pass or the
                // next.
                if (a == b) continue;
                Cell chosen = ch == '/' ? (a > b ? CELL_UPPER_LEFT : CELL_LOWER_RIGHT)
                                        : (a > b ? CELL_UPPER_RIGHT : CELL_LOWER_LEFT);
                g.cells[(size_t)r * g.columns + c] = chosen;
                changed = true;
            }
    }
    for (int r = 0; r < g.rows; r++)
        for (int c = 0; c < g.columns; c++) {
            const char ch = art[(size_t)r][(size_t)c];
            if ((ch == '/' || ch == '\\') && g.at(c, r) == CELL_EMPTY) {
                bad_row = r;
                return false;
            }
        }
    return true;
}

}  // namespace

Mask Glyph::render(int s) const {
    Mask m(columns * s, rows * s);
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++) {
            const Cell cell = at(c, r);
            // With s = 4, pixels where px + py is 3 give sum = 6 + 2 - 8 = 0 and lie on the '/'
            // diagonal. The tests include zero, so either half would own them.
            for (int py = 0; py < s; py++)
                for (int px = 0; px < s; px++) {
                    // Pixel centres on the diagonal belong to the filled half.
                    const int sum = 2 * (px + py) + 2 - 2 * s;  // sign of u + v - 1
                    const int diff = px - py;                    // sign of u - v
                    bool on = false;
                    switch (cell) {
                        case CELL_FULL: on = true; break;
                        case CELL_UPPER_LEFT: on = sum <= 0; break;
                        case CELL_LOWER_RIGHT: on = sum >= 0; break;
                        case CELL_UPPER_RIGHT: on = diff >= 0; break;
                        case CELL_LOWER_LEFT: on = diff <= 0; break;
                        default: break;
                    }
                    if (on) m.set(c * s + px, r * s + py);
                }
        }
    return m;
}

Mask GlyphSet::render_text(const std::string& text, int cell_size, int spacing) const {
    // The parts are rendered first because the size of the output mask must be known before it is
    // made.
    std::vector<Mask> parts;
    int width = 0, height = 0;
    for (char ch : text) {
        auto it = glyphs.find(ch);
        // A space borrows its size from the first glyph in the map: 5 columns at cell size 4 give
        // 5 * 4 / 2 = 10 pixels.
        if (ch == ' ' && !glyphs.empty()) {
            const Glyph& any = glyphs.begin()->second;
            parts.push_back(Mask(any.columns * cell_size / 2, any.rows * cell_size));
        } else if (it != glyphs.end()) {
            parts.push_back(it->second.render(cell_size));
        } else {
            continue;
        }
        // Spacing is added before each part but the first: widths 20, 10 and 20 with spacing 2
        // make 20 + 12 + 22 = 54. A skipped character adds neither width nor spacing.
        width += parts.back().width + (parts.size() > 1 ? spacing : 0);
        height = std::max(height, parts.back().height);
    }
    Mask out(width, height);
    int x = 0;
    for (const Mask& part : parts) {
        // Lines the parts up at the bottom: a part 20 high in a mask 28 high starts at y = 8.
        out.stamp(part, x, height - part.height);
        x += part.width + spacing;
    }
    return out;
}

// Glyphs go into set as they are read, so those before a fault remain there when this returns
// false.
bool glyphs_load(const std::string& path, GlyphSet& set, std::string& error) {
    std::vector<std::string> lines;
    if (!read_lines(path, lines, error)) return false;
    auto fail = [&](size_t index, const std::string& what) {
        error = path + ":" + std::to_string(index + 1) + ": " + what;
        return false;
    };
    for (size_t i = 0; i < lines.size(); i++) {
        if (is_comment_or_blank(lines[i])) continue;
        std::istringstream words(lines[i]);
        std::string key, name, extra;
        words >> key >> name >> extra;
        if (key != "glyph" || name.size() != 1 || !extra.empty())
            return fail(i, "expected 'glyph X' with one character");
        if (set.glyphs.count(name[0])) return fail(i, "glyph '" + name + "' is drawn twice");
        const size_t first = i + 1;
        std::vector<std::string> art;
        size_t j = first;
        // Rows are trimmed before use, so a glyph may be indented freely; blank columns have to be
        // drawn with '.'.
        for (; j < lines.size() && trimmed(lines[j]) != "end"; j++) {
            const std::string row = trimmed(lines[j]);
            if (row.find_first_not_of("#./\\") != std::string::npos)
                return fail(j, "letter rows use only # . / \\");
            if (!art.empty() && row.size() != art[0].size())
                return fail(j, "row is not as wide as the first row");
            // Reached only by a blank first row, since a later one already fails the width test.
            if (row.empty()) return fail(j, "empty row inside a glyph");
            art.push_back(row);
        }
        if (j == lines.size()) return fail(i, "glyph has no 'end'");
        if (art.empty()) return fail(j, "glyph has no rows");
        Glyph g;
        g.columns = (int)art[0].size();
        g.rows = (int)art.size();
        g.cells.assign((size_t)g.columns * g.rows, CELL_EMPTY);
        // Solid cells go in first, because the diagonals are decided by counting their edges.
        for (int r = 0; r < g.rows; r++)
            for (int c = 0; c < g.columns; c++)
                if (art[(size_t)r][(size_t)c] == '#') g.cells[(size_t)r * g.columns + c] = CELL_FULL;
        int bad_row = 0;
        if (!resolve_diagonals(g, art, bad_row))
            return fail(first + (size_t)bad_row, "cannot tell which half of a diagonal is filled");
        set.glyphs[name[0]] = g;
        // Leaves i on the "end" line, and the loop's own step then moves past it.
        i = j;
    }
    if (set.glyphs.empty()) return fail(lines.size() == 0 ? 0 : lines.size() - 1, "no glyphs");
    return true;
}

void Sprite::draw(Canvas& canvas, int x0, int y0) const {
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            if (opaque[(size_t)y * width + x]) canvas.put(x0 + x, y0 + y, colour[(size_t)y * width + x]);
}

bool sprites_load(const std::string& path, SpriteSet& set, std::string& error) {
    std::vector<std::string> lines;
    if (!read_lines(path, lines, error)) return false;
    auto fail = [&](size_t index, const std::string& what) {
        error = path + ":" + std::to_string(index + 1) + ": " + what;
        return false;
    };
    // Filled as the lines are read, so a colour must be given before the first sprite that uses
    // it. A repeated character takes its new colour for the sprites that follow.
    std::map<char, Rgb> legend;
    for (size_t i = 0; i < lines.size(); i++) {
        if (is_comment_or_blank(lines[i])) continue;
        std::istringstream words(lines[i]);
        std::string key, name, extra;
        words >> key >> name;
        if (key == "colour") {
            int r = -1, g = -1, b = -1;
            // '.' is reserved for clear pixels. The last read must fail, which refuses a line with
            // anything after the blue value.
            if (name.size() != 1 || name[0] == '.' || !(words >> r >> g >> b) || (words >> extra) ||
                r < 0 || g < 0 || b < 0 || r > 255 || g > 255 || b > 255)
                return fail(i, "expected 'colour C R G B' with values 0..255");
            legend[name[0]] = rgb(r, g, b);
            continue;
        }
        if (key != "sprite" || name.empty() || (words >> extra))
            return fail(i, "expected 'colour C R G B' or 'sprite NAME'");
        Sprite sp;
        size_t j = i + 1;
        std::vector<std::string> art;
        for (; j < lines.size() && trimmed(lines[j]) != "end"; j++) {
            const std::string row = trimmed(lines[j]);
            if (!art.empty() && row.size() != art[0].size())
                return fail(j, "row is not as wide as the first row");
            // Checking here means the legend[ch] lookup below finds an entry and does not insert a
            // default colour.
            for (char ch : row)
                if (ch != '.' && !legend.count(ch))
                    return fail(j, std::string("colour '") + ch + "' is not in the legend");
            art.push_back(row);
        }
        if (j == lines.size()) return fail(i, "sprite has no 'end'");
        // Blank rows all have width 0 and pass the loop above, so the second test catches a sprite
        // made only of them.
        if (art.empty() || art[0].empty()) return fail(j, "sprite has no rows");
        sp.width = (int)art[0].size();
        sp.height = (int)art.size();
        sp.colour.resize((size_t)sp.width * sp.height);
        sp.opaque.assign((size_t)sp.width * sp.height, 0);
        for (int y = 0; y < sp.height; y++)
            for (int x = 0; x < sp.width; x++) {
                const char ch = art[(size_t)y][(size_t)x];
                if (ch == '.') continue;
                sp.colour[(size_t)y * sp.width + x] = legend[ch];
                sp.opaque[(size_t)y * sp.width + x] = 1;
            }
        // Unlike a repeated glyph, a repeated sprite name is accepted and the later drawing
        // replaces the earlier one.
        set.sprites[name] = sp;
        i = j;
    }
    return true;
}
