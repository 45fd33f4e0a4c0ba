// SPDX-License-Identifier: GPL-3.0-or-later
#include "source.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "art_error.h"
#include "util/decimal_word.h"
#include "util/regular_file.h"

namespace {

// Parses a sprite source into a legend, sprites made of rows of legend characters, and placements
// on the sheet. load_sprite_file reads line by line in one of three modes: top level, inside the
// legend, or inside a sprite, and 'end' leads back to the top. Comments are stripped everywhere
// but in sprite rows. Placements are matched with sprites after the last line, so a placement may
// stand above the sprite it names. Errors are thrown as ArtError with the path and line.
std::string strip_comment(const std::string& text) {
    size_t hash = text.find('#');
    return hash == std::string::npos ? text : text.substr(0, hash);
}

// The range is wide and includes negatives, which shift needs. Callers with tighter limits, such
// as sizes and levels, test them afterwards.
int parse_int(const std::string& word, const std::string& place, const char* what) {
    int v;
    if (!decimal_word(word, -100000, 100000, v)) throw ArtError(place + "bad " + what + " '" + word + "'");
    return v;
}

void parse_legend_line(SpriteFile& f, const Palette& palette, const std::string& text,
                       const std::string& place) {
    std::istringstream in(text);
    std::string key, name;
    in >> key;
    if (key.size() != 1) throw ArtError(place + "a legend key is one character, not '" + key + "'");
    char c = key[0];
    // Rows may use '.' without a legend entry, so giving it one would make its meaning ambiguous.
    if (c == '.') throw ArtError(place + "'.' is always clear and cannot be given a colour");
    if (f.legend.count(c)) throw ArtError(place + "legend key '" + key + "' is defined twice");
    if (!(in >> name)) throw ArtError(place + "legend key '" + key + "' needs a colour or ramp");
    LegendEntry e;
    e.name = name;
    // The kind of name decides the grammar: a ramp must be followed by a level, a plain colour
    // must not. A ramp of five shades takes levels 0 to 4, and others are refused here rather than
    // clamped as in Palette::shade.
    if (palette.has_ramp(name)) {
        e.is_ramp = true;
        std::string level;
        if (!(in >> level)) throw ArtError(place + "ramp '" + name + "' needs a level");
        e.level = parse_int(level, place, "ramp level");
        if (e.level < 0 || e.level >= (int)palette.ramp(name, place).size())
            throw ArtError(place + "level " + level + " is outside ramp '" + name + "'");
    } else if (!palette.has_colour(name)) {
        throw ArtError(place + "unknown colour or ramp '" + name + "'");
    }
    std::string word;
    // Options may come in any order. A later shading word replaces an earlier one, while 'nomask'
    // is independent of them.
    while (in >> word) {
        if (word == "flat") e.mode = SHADE_FLAT;
        else if (word == "lit") e.mode = SHADE_LIT;
        else if (word == "plate") e.mode = SHADE_PLATE;
        else if (word == "nomask") e.solid = false;
        else throw ArtError(place + "unknown legend option '" + word + "'");
    }
    // Lighting moves along a ramp, and a single colour has no neighbouring shades to move to.
    if (!e.is_ramp && e.mode != SHADE_FLAT)
        throw ArtError(place + "only ramp entries can be lit");
    f.legend[c] = e;
}

Placement parse_place(const std::string& text, const std::string& place) {
    std::istringstream in(text);
    std::string keyword, cell;
    Placement p;
    p.place = place;
    in >> keyword;
    if (!(in >> cell >> p.sprite)) throw ArtError(place + "place needs a cell and a sprite");
    p.cell = parse_int(cell, place, "cell");
    std::string word;
    while (in >> word) {
        // Transforms are kept in the order written, because rot90 followed by flipx is a different
        // picture from flipx followed by rot90.
        if (word == "rot90") p.transforms.push_back(T_ROT90);
        else if (word == "rot180") p.transforms.push_back(T_ROT180);
        else if (word == "rot270") p.transforms.push_back(T_ROT270);
        else if (word == "flipx") p.transforms.push_back(T_FLIPX);
        else if (word == "flipy") p.transforms.push_back(T_FLIPY);
        else if (word == "over") p.over = true;
        else if (word == "shift") {
            std::string dx, dy;
            if (!(in >> dx >> dy)) throw ArtError(place + "shift needs two numbers");
            p.shift_x = parse_int(dx, place, "shift");
            p.shift_y = parse_int(dy, place, "shift");
        } else if (word == "swap") {
            std::string pair;
            if (!(in >> pair)) throw ArtError(place + "swap needs FROM=TO");
            size_t eq = pair.find('=');
            // For "ab=xy" eq is 2 and 5 - 2 - 1 is 2, so both sides match. An empty side or
            // unequal lengths fail, since characters are paired by position.
            if (eq == std::string::npos || eq == 0 || pair.size() - eq - 1 != eq)
                throw ArtError(place + "swap needs FROM=TO of equal length, not '" + pair + "'");
            // Repeated swaps add up: "ab=xy" and then "c=z" give "abc" and "xyz", and equal
            // lengths keep the pairs aligned.
            p.swap_from += pair.substr(0, eq);
            p.swap_to += pair.substr(eq + 1);
        } else if (word == "part") {
            std::string px, py;
            if (!(in >> px >> py)) throw ArtError(place + "part needs a column and a row");
            p.part_x = parse_int(px, place, "part column");
            p.part_y = parse_int(py, place, "part row");
            // Only the lower bound can be tested here, as the sprite and its size may come later
            // in the file.
            if (p.part_x < 0 || p.part_y < 0) throw ArtError(place + "part is counted from 0");
        } else if (word == "mask") {
            std::string m;
            if (!(in >> m)) throw ArtError(place + "mask needs 'none' or a sprite");
            // The word 'none' is taken, so a sprite of that name cannot serve as a mask.
            if (m == "none") p.mask_none = true;
            else p.mask_sprite = m;
        } else {
            throw ArtError(place + "unknown place option '" + word + "'");
        }
    }
    return p;
}

}  // namespace

SpriteFile load_sprite_file(const std::string& path, const Palette& palette) {
    std::string whole;
    if (!read_regular_file(path, whole)) throw ArtError(path + ": cannot open: " + file_error_text(errno));
    std::istringstream file(whole);
    SpriteFile f;
    f.path = path;
    enum { TOP, LEGEND, ROWS } mode = TOP;
    Sprite current;
    std::string text;
    int line = 0;
    bool legend_seen = false;
    while (std::getline(file, text)) {
        line++;
        // Files with CRLF line ends leave a '\r' behind, which would make each sprite row one
        // character too wide.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        const std::string place = where(path, line);
        if (mode == ROWS) {
            // Sprite rows are taken literally: '#' is a legend key there.
            std::string row = text;
            // Rows may be indented, so blanks at both ends are dropped. A blank within a row is
            // still refused, because a legend key is read as a word and cannot be a space.
            size_t first = row.find_first_not_of(" \t");
            row = first == std::string::npos ? "" : row.substr(first);
            while (!row.empty() && (row.back() == ' ' || row.back() == '\t')) row.pop_back();
            // This test comes before the row checks, so a sprite three wide cannot have a row
            // spelled "end".
            if (row == "end") {
                if ((int)current.rows.size() != current.height)
                    throw ArtError(place + "sprite '" + current.name + "' has " +
                                   std::to_string(current.rows.size()) + " rows, not " +
                                   std::to_string(current.height));
                // A sprite is stored only once its row count is right, so the map holds complete
                // sprites.
                f.sprites[current.name] = current;
                mode = TOP;
                continue;
            }
            if (row.empty()) throw ArtError(place + "empty row inside sprite '" + current.name + "'");
            if ((int)row.size() != current.width)
                throw ArtError(place + "row is " + std::to_string(row.size()) + " wide, sprite '" +
                               current.name + "' is " + std::to_string(current.width));
            // The legend is complete by now, since it must come before the first sprite, so each
            // character can be checked as its row is read.
            for (char c : row)
                if (c != '.' && !f.legend.count(c))
                    throw ArtError(place + "'" + std::string(1, c) + "' is not in the legend");
            // Testing before the row is added reports the first surplus row at its own line. Too
            // few rows only show at 'end'.
            if ((int)current.rows.size() == current.height)
                throw ArtError(place + "sprite '" + current.name + "' has too many rows");
            current.rows.push_back(row);
            continue;
        }
        std::string clean = strip_comment(text);
        std::istringstream in(clean);
        std::string keyword;
        if (!(in >> keyword)) continue;
        if (mode == LEGEND) {
            // The whole line is passed on rather than the stream, which has already given up the
            // key as its keyword.
            if (keyword == "end") mode = TOP;
            else parse_legend_line(f, palette, clean, place);
            continue;
        }
        if (keyword == "legend") {
            if (legend_seen) throw ArtError(place + "a file has one legend, at the top");
            if (!f.sprites.empty() || !f.placements.empty())
                throw ArtError(place + "the legend comes before the sprites");
            legend_seen = true;
            mode = LEGEND;
        } else if (keyword == "sprite") {
            std::string name, size, word;
            if (!(in >> name >> size)) throw ArtError(place + "sprite needs a name and WxH");
            if (f.sprites.count(name)) throw ArtError(place + "sprite '" + name + "' is defined twice");
            size_t x = size.find('x');
            if (x == std::string::npos) throw ArtError(place + "size must be WxH, not '" + size + "'");
            // Starting afresh keeps the rows and scale of the previous sprite from carrying over.
            current = Sprite();
            current.name = name;
            current.place = place;
            // The first 'x' splits the size, so "16x24" gives width 16 and height 24.
            current.width = parse_int(size.substr(0, x), place, "width");
            current.height = parse_int(size.substr(x + 1), place, "height");
            if (current.width < 1 || current.height < 1 || current.width > 64 || current.height > 64)
                throw ArtError(place + "sprite size must be 1..64");
            while (in >> word) {
                if (word == "scale") {
                    std::string s;
                    if (!(in >> s)) throw ArtError(place + "scale needs a number");
                    current.scale = parse_int(s, place, "scale");
                    if (current.scale < 1 || current.scale > 4) throw ArtError(place + "scale must be 1..4");
                } else {
                    throw ArtError(place + "unknown sprite option '" + word + "'");
                }
            }
            mode = ROWS;
        } else if (keyword == "place") {
            f.placements.push_back(parse_place(clean, place));
        } else {
            throw ArtError(place + "unknown keyword '" + keyword + "'");
        }
    }
    // The file ran out inside a block. The line number is that of the last line read, not of the
    // line that opened the block.
    if (mode == ROWS) throw ArtError(where(path, line) + "sprite '" + current.name + "' has no 'end'");
    if (mode == LEGEND) throw ArtError(where(path, line) + "legend has no 'end'");
    for (const Placement& p : f.placements) {
        // Names starting with '@' refer to terrain, which is unknown here; place_terrain in
        // main.cpp resolves them.
        if (p.sprite[0] != '@' && !f.sprites.count(p.sprite))
            throw ArtError(p.place + "unknown sprite '" + p.sprite + "'");
        if (!p.mask_sprite.empty() && !f.sprites.count(p.mask_sprite))
            throw ArtError(p.place + "unknown mask sprite '" + p.mask_sprite + "'");
        // A swap target must be something a row could hold: a legend key or '.' for clear.
        for (char c : p.swap_to)
            if (c != '.' && !f.legend.count(c))
                throw ArtError(p.place + "swap target '" + std::string(1, c) + "' is not in the legend");
    }
    return f;
}
