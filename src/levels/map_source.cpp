// SPDX-License-Identifier: GPL-3.0-or-later
#include "levels/map_source.h"

#include <cerrno>
#include <cstdlib>

#include "gfx/tile.h"
#include "util/decimal_word.h"
#include "world/map.h"

namespace {

// Reads the text form of a level: header lines first, then a picture of the cave drawn in
// characters. Lines are split into words that remember their column, so that each error can point
// at the word at fault. Meanings of characters start from a built-in legend, which legend lines in
// the header may replace, and one reader parses the meanings for both. After the 'map' line the
// rest is taken over as it stands, and checks on the file as a whole come last. Parsing stops at
// the first error.
struct Token {
    std::string text;
    int column;  // 1-based
};

// Blanks and tabs separate words, and a line with nothing else gives an empty list.
std::vector<Token> split(const std::string& line) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) i++;
        // Reached when the line ends in blanks; without it an empty last word would be added.
        if (i >= line.size()) break;
        size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') i++;
        // start counts from 0, columns from 1.
        out.push_back(Token{line.substr(start, i - start), (int)start + 1});
    }
    return out;
}

// Where a missing value would stand: just past the line's last word.
int column_after(const std::vector<Token>& tokens) {
    if (tokens.empty()) return 1;
    // After a last word "door" at column 1 this gives 1 + 4 + 1 = 6, leaving room for one blank.
    return tokens.back().column + (int)tokens.back().text.size() + 1;
}

bool parse_int(const std::string& word, int& out) {
    // The limits fit a 32-bit int; callers check their own narrower ranges afterwards.
    return decimal_word(word, -1000000000, 1000000000, out);
}

// Reads a legend meaning from tokens[first..]. On failure, problem says what
// and at tells which token (or the end of the line) is at fault.
class MeaningReader {
public:
    // first skips the words the caller has already used: 1 after a bare symbol, 2 on a legend
    // line, 3 on a tank line. The words are held by reference and must outlive the reader.
    MeaningReader(const std::vector<Token>& tokens, size_t first)
        : tokens(tokens), pos(first) {}

    // The first word picks the meaning and with it which words may follow. On failure the entry
    // may be half filled, so callers read into a local one and store it only on success.
    bool read(LegendEntry& e) {
        std::string kind;
        if (!word(kind, "a meaning (air, rock, slope, ball, cannon, fast_cannon, turret, "
                        "smart_turret, door, switch, fuel, tank, decor or tile)"))
            return false;
        if (kind == "air") {
            e.kind = CELL_AIR;
        } else if (kind == "rock") {
            e.kind = CELL_ROCK;
            // The material is optional. Since more() has been tested, word cannot fail here and
            // needs no message.
            if (more()) word(e.material, "");
        } else if (kind == "slope") {
            e.kind = CELL_SLOPE;
        } else if (kind == "ball") {
            e.kind = CELL_BALL;
        } else if (kind == "cannon") {
            e.kind = CELL_CANNON;
            if (!facing(e.facing)) return false;
            // The look may be left out, and the variant then keeps its default. Once another word
            // follows, it must be 'look' and a letter.
            if (more()) {
                std::string look;
                if (!keyword("look") || !word(look, "the cannon's look: a, b or c")) return false;
                if (look != "a" && look != "b" && look != "c")
                    return fail_last("a cannon's look is a, b or c, not '" + look + "'");
                // Letters become numbers: 'a' is 0, 'b' is 1, 'c' is 2.
                e.variant = look[0] - 'a';
            }
        } else if (kind == "fast_cannon") {
            e.kind = CELL_FAST_CANNON;
            if (!facing(e.facing)) return false;
        } else if (kind == "turret" || kind == "smart_turret") {
            e.kind = kind == "turret" ? CELL_TURRET : CELL_SMART_TURRET;
            if (!mounting(e.facing)) return false;
        } else if (kind == "switch") {
            e.kind = CELL_SWITCH;
            if (!mounting(e.facing)) return false;
            if (more()) {
                int colour = 0;
                if (!keyword("colour") || !number(colour, 1, 3, "the switch colour: 1, 2 or 3"))
                    return false;
                // Written as 1..3 but stored as 0..2.
                e.variant = colour - 1;
            }
        } else if (kind == "door") {
            e.kind = CELL_DOOR;
            std::string state;
            if (!word(state, "the door's state: open, closed or an opening 0..14")) return false;
            // The two names are tried before a number, so "closed" and "0" mean the same, and so
            // do "open" and the number DOOR_OPEN.
            if (state == "open") {
                e.opening = DOOR_OPEN;
            } else if (state == "closed") {
                e.opening = 0;
            } else if (!parse_int(state, e.opening) || e.opening < 0 || e.opening > DOOR_OPEN) {
                return fail_last("a door is open, closed or opened 0..14 pixels, not '" + state + "'");
            }
            // The link is not optional, so a door without one is an error.
            std::string target;
            if (!keyword("link") ||
                !word(target, "what works the door: ball, or the character of its switch"))
                return false;
            if (target == "ball") {
                e.link = 0;
            } else if (target.size() == 1 && target[0] > ' ' && target[0] <= '~') {
                // Keeps the character's code. Accepted characters lie above the blank, so the code
                // cannot be mistaken for the 0 that means the ball. Whether the character stands
                // for a switch is not checked here.
                e.link = target[0];
            } else {
                return fail_last("a door is linked to 'ball' or to one switch character, not '" +
                                 target + "'");
            }
        } else if (kind == "fuel") {
            e.kind = CELL_FUEL;
        } else if (kind == "tank") {
            e.kind = CELL_TANK;
            if (!tank_type(e.variant)) return false;
        } else if (kind == "decor") {
            e.kind = CELL_DECOR;
            if (!word(e.decor, "the decoration's name from the terrain vocabulary")) return false;
        } else if (kind == "tile") {
            e.kind = CELL_TILE;
            if (!number(e.tile, 0, TILE_COUNT - 1, "a tile number 0..499")) return false;
        } else {
            return fail_last("unknown meaning '" + kind + "'");
        }
        // One check for all meanings: each branch has taken the words it knows, and whatever is
        // left is an error.
        if (more()) return fail_at(pos, "unexpected '" + tokens[pos].text + "'");
        return true;
    }

    // Also called directly for tank header lines, which give only a type and no meaning word.
    // Types 1 and 2 have no name and can be given only as numbers.
    bool tank_type(int& out) {
        std::string t;
        if (!word(t, "the tank type: patrol, hunter or 0..3")) return false;
        if (t == "patrol") {
            out = 0;
        } else if (t == "hunter") {
            out = 3;
        } else if (!parse_int(t, out) || out < 0 || out > 3) {
            return fail_last("a tank type is patrol, hunter or 0..3, not '" + t + "'");
        }
        return true;
    }

    bool more() const { return pos < tokens.size(); }

    // Set together with the column below, and only when a read fails.
    std::string problem;
    int at = 0;  // text column of the problem

private:
    // The only place that moves pos. When a word is missing, the error column is where it would
    // have stood, past the end of the line.
    bool word(std::string& out, const std::string& what) {
        if (!more()) {
            at = column_after(tokens);
            problem = "missing value: " + what;
            return false;
        }
        // pos now stands one past the word just read, which fail_last counts on.
        out = tokens[pos++].text;
        return true;
    }
    bool keyword(const char* expected) {
        std::string w;
        if (!word(w, std::string("'") + expected + "'")) return false;
        if (w != expected) return fail_last("expected '" + std::string(expected) + "', found '" + w + "'");
        return true;
    }
    bool number(int& out, int lo, int hi, const std::string& what) {
        std::string w;
        if (!word(w, what)) return false;
        if (!parse_int(w, out) || out < lo || out > hi) return fail_last("expected " + what + ", found '" + w + "'");
        return true;
    }
    bool facing(int& out) {
        std::string w;
        if (!word(w, "the facing: up, down, right or left")) return false;
        // The position in this list is the stored value: up 0, down 1, right 2, left 3.
        const char* names[4] = {"up", "down", "right", "left"};
        for (int i = 0; i < 4; i++)
            if (w == names[i]) {
                out = i;
                return true;
            }
        return fail_last("a facing is up, down, right or left, not '" + w + "'");
    }
    // A turret or switch on a floor faces up, on a ceiling down, on a left
    // wall right and on a right wall left.
    bool mounting(int& out) {
        std::string w;
        if (!word(w, "the mounting: floor, ceiling, left_wall or right_wall")) return false;
        // Kept in the same order as the facings, so that a mounting stores the direction it faces:
        // left_wall gives 2, the number for right.
        const char* names[4] = {"floor", "ceiling", "left_wall", "right_wall"};
        for (int i = 0; i < 4; i++)
            if (w == names[i]) {
                out = i;
                return true;
            }
        return fail_last("a mounting is floor, ceiling, left_wall or right_wall, not '" + w + "'");
    }
    // Blames the word read last, so at least one word must have been read by this reader.
    bool fail_last(const std::string& message) { return fail_at(pos - 1, message); }
    bool fail_at(size_t index, const std::string& message) {
        at = tokens[index].column;
        problem = message;
        return false;
    }

    const std::vector<Token>& tokens;
    size_t pos;
};

// One character from '!' to '~'. The same range is accepted for a door's link, so any symbol that
// can be defined can also be linked to.
bool valid_symbol(const std::string& w) { return w.size() == 1 && w[0] > ' ' && w[0] <= '~'; }

}  // namespace

const char* default_legend_text() {
    // Each line is a legend line without its leading 'legend'. Doors, switches, decorations and
    // plain tiles have no default character, so a map that uses them must define one.
    return ". air\n"
           "# rock\n"
           "/ slope\n"
           "\\ slope\n"
           "B ball\n"
           "^ cannon up\n"
           "v cannon down\n"
           "> cannon right\n"
           "< cannon left\n"
           "N fast_cannon up\n"
           "S fast_cannon down\n"
           "E fast_cannon right\n"
           "W fast_cannon left\n"
           "n turret floor\n"
           "s turret ceiling\n"
           "e turret left_wall\n"
           "w turret right_wall\n"
           "8 smart_turret floor\n"
           "2 smart_turret ceiling\n"
           "6 smart_turret left_wall\n"
           "4 smart_turret right_wall\n"
           "$ fuel\n"
           "t tank patrol\n"
           "T tank hunter\n";
}

namespace {
void load_default_legend(std::map<char, LegendEntry>& legend) {
    for (const TextLine& line : text_lines(default_legend_text())) {
        std::vector<Token> tokens = split(line.text);
        LegendEntry e;
        // The symbol is the first word here, so the meaning starts at word 1.
        e.symbol = tokens[0].text[0];
        MeaningReader reader(tokens, 1);
        if (reader.read(e)) legend[e.symbol] = e;
    }
}
}  // namespace

bool map_source_parse(const std::string& text, const std::string& file_name, MapSource& out,
                      Diagnostic& error) {
    // Starts from a fresh result, so nothing from an earlier parse remains. The defaults go in
    // before any header line is read, which lets legend lines replace them.
    out = MapSource();
    out.file = file_name;
    load_default_legend(out.legend);

    int number = 0;
    // Takes number by reference, so the error carries the line being read at that moment. It
    // returns false so that callers can report and leave in one statement.
    auto fail = [&](int column, const std::string& message) {
        error = Diagnostic{file_name, number, column, message};
        return false;
    };
    bool in_picture = false;
    for (const TextLine& source_line : text_lines(text)) {
        number = source_line.number;
        const std::string& line = source_line.text;
        // This test has to come before the one for comments and blank lines: in the picture '#' is
        // rock by default, and blank lines are rows of the cave.
        if (in_picture) {
            out.picture.push_back(line);
            continue;
        }
        size_t first = line.find_first_not_of(" \t");
        // Past this point the line holds at least one word, so tokens[0] exists.
        if (first == std::string::npos || line[first] == '#') continue;
        std::vector<Token> tokens = split(line);
        const std::string& key = tokens[0].text;
        if (key == "map") {
            if (tokens.size() > 1) return fail(tokens[1].column, "nothing may follow 'map' on its line");
            in_picture = true;
            // The picture starts on the line after 'map'; this number lets a picture row be traced
            // back to its line in the file.
            out.picture_line = number + 1;
        } else if (key == "background") {
            if (tokens.size() < 2) return fail(column_after(tokens), "missing value: the background kind 0, 1 or 2");
            int v = -1;
            if (!parse_int(tokens[1].text, v) || v < 0 || v > 2)
                return fail(tokens[1].column, "the background kind is 0, 1 or 2, not '" + tokens[1].text + "'");
            if (tokens.size() > 2) return fail(tokens[2].column, "unexpected '" + tokens[2].text + "'");
            // 0 means no background line has been seen. The value is checked first, so a second
            // line with a bad value is reported for the value.
            if (out.background_line != 0)
                return fail(1, "a second 'background' line (the first is line " +
                                   std::to_string(out.background_line) + ")");
            out.background = v;
            out.background_line = number;
        } else if (key == "legend") {
            if (tokens.size() < 2) return fail(column_after(tokens), "missing value: the character to define");
            if (!valid_symbol(tokens[1].text))
                return fail(tokens[1].column, "a legend defines one printable character, not '" +
                                                  tokens[1].text + "'");
            LegendEntry e;
            e.symbol = tokens[1].text[0];
            e.line = number;
            auto old = out.legend.find(e.symbol);
            if (old != out.legend.end() && old->second.line != 0)
                return fail(tokens[1].column, std::string("'") + e.symbol +
                                                  "' is already defined on line " +
                                                  std::to_string(old->second.line));
            // Reading goes into the local entry, so a faulty line leaves the legend as it was.
            MeaningReader reader(tokens, 2);
            if (!reader.read(e)) return fail(reader.at, reader.problem);
            out.legend[e.symbol] = e;
        } else if (key == "tank") {
            SourceTank t;
            t.line = number;
            t.column_at = tokens[0].column;
            // Four words in all: 'tank' itself, column, row and type.
            if (tokens.size() < 4)
                return fail(column_after(tokens), "missing value: a tank needs COLUMN ROW TYPE");
            // Only the number's form is checked. The picture comes later in the file, so its size
            // is not known yet.
            if (!parse_int(tokens[1].text, t.column))
                return fail(tokens[1].column, "'" + tokens[1].text + "' is not a column number");
            if (!parse_int(tokens[2].text, t.row))
                return fail(tokens[2].column, "'" + tokens[2].text + "' is not a row number");
            MeaningReader reader(tokens, 3);
            if (!reader.tank_type(t.type)) return fail(reader.at, reader.problem);
            // The reader began at word 3 and took one, so if more remain the next is word 4.
            if (reader.more()) return fail(tokens[4].column, "unexpected '" + tokens[4].text + "'");
            out.tanks.push_back(t);
        } else if (key == "intended") {
            WarningMark mark;
            mark.line = number;
            if (tokens.size() < 2)
                return fail(column_after(tokens),
                            "missing value: the warning's kind (" + warning_kind_list() + ")");
            // The kind is checked before the words after it, so a misspelt kind is reported even
            // on a line that is too short.
            if (!warning_kind_known(tokens[1].text))
                return fail(tokens[1].column,
                            "a warning's kind is " + warning_kind_list() + ", not '" + tokens[1].text + "'");
            mark.kind = tokens[1].text;
            if (tokens.size() < 4)
                return fail(column_after(tokens),
                            "missing value: the COLUMN ROW of the cell the warning names");
            if (!parse_int(tokens[2].text, mark.column) || mark.column < 0)
                return fail(tokens[2].column, "'" + tokens[2].text + "' is not a column number");
            if (!parse_int(tokens[3].text, mark.row))
                return fail(tokens[3].column, "'" + tokens[3].text + "' is not a row number");
            if (tokens.size() < 5)
                return fail(column_after(tokens), "missing value: why the warning is intended");
            // The reason is the rest of the line from the fifth word on, cut from the text and not
            // from the words, so the spacing inside it is kept. Columns count from 1, hence the
            // minus 1.
            mark.reason = line.substr((size_t)tokens[4].column - 1);
            out.intended.push_back(mark);
        } else {
            return fail(tokens[0].column, "unknown header line '" + key +
                                              "' (expected background, legend, tank, intended or map)");
        }
    }
    number = 0;
    while (!out.picture.empty() && out.picture.back().empty()) out.picture.pop_back();
    if (!in_picture) return fail(0, "no 'map' line: the picture of the cave must follow one");
    if (out.picture.empty()) return fail(0, "the picture after 'map' is empty");
    if (out.background < 0) return fail(0, "missing header value: no 'background' line (0, 1 or 2)");
    return true;
}

// If the file cannot be read, the result is left untouched. The path also serves as the file name
// in parse errors.
bool map_source_read(const std::string& path, MapSource& out, Diagnostic& error) {
    std::string text;
    if (!source_file_read(path, text, error)) return false;
    return map_source_parse(text, path, out, error);
}
