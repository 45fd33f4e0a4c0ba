// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/demo_script.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>

#include "util/decimal_word.h"
#include "world/map.h"

// Turns the text of a demo script into a DemoScript, and writes its level and runs back as script
// lines. demo_script_parse goes through the text line by line, words_of drops comments and splits
// words, and Parser carries out one command per line; its finish then checks that a level, a ship
// and some steps were given. Faults go through fail, which builds the message and returns false,
// so checks can be chained with || and the first fault ends the parse. This table serves both
// reading and writing, and its order must be that of DemoKey.
const char* const demo_key_names[DEMO_KEY_COUNT] = {"thrust", "retro", "left", "right", "fire", "attractor"};

// Added up anew on each call. For a parsed script the sum cannot overflow, as the parser caps it
// at MAX_STEPS.
int DemoScript::total_steps() const {
    int total = 0;
    for (const DemoRun& run : runs) total += run.steps;
    return total;
}

namespace {

constexpr int MAX_STEPS = 1000000;  // about five hours of play: surely a typing fault

std::vector<std::string> words_of(const std::string& line) {
    // The '#' cuts the line wherever it stands, even inside a word: "cave#2.map" is read as
    // "cave". Without one, find gives npos and substr keeps the whole line.
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    std::string w;
    while (in >> w) words.push_back(w);
    return words;
}

// A plain decimal number within [low, high]; nothing else is taken.
bool number(const std::string& word, int low, int high, int& out) {
    // At most nine characters are taken, so the largest value, 999999999, still fits an int.
    return word.size() <= 9 && decimal_word(word, low, high, out, DecimalSign::NONE);
}

// Holds the state that lasts from line to line: the current line number, the steps so far and
// whether a level was named. It keeps references to the name, script and error text, which must
// outlive it. After a false return the script may be half filled.
class Parser {
public:
    Parser(const std::string& name, DemoScript& script, std::string& error)
        : name_(name), script_(script), error_(error) {}

    // The words must not be empty, since w[0] is read at once; the caller leaves out blank and
    // comment lines.
    bool line(int number_, const std::vector<std::string>& w) {
        line_ = number_;
        const std::string& command = w[0];
        if (command == "pack") return level_from_pack(w);
        if (command == "map") return level_from_map(w);
        if (command == "ship") return ship(w);
        if (command == "hold") return hold(w);
        if (command == "idle") return idle(w);
        return fail("unknown command '" + command + "' (pack, map, ship, hold or idle)");
    }

    bool finish() {
        line_ = 0;
        if (!level_named_) return fail("no level named (pack NAME LEVEL|MAPFILE, or map NAME FUEL)");
        if (script_.ship < 0) return fail("no ship named (ship 0, 1 or 2)");
        if (script_.runs.empty()) return fail("no steps (hold KEYS STEPS, or idle STEPS)");
        return true;
    }

private:
    bool fail(const std::string& what) {
        error_ = name_ + (line_ > 0 ? ":" + std::to_string(line_) : std::string()) + ": " + what;
        return false;
    }

    bool words(const std::vector<std::string>& w, size_t count, const char* form) {
        if (w.size() == count) return true;
        return fail(std::string("expected '") + form + "'");
    }

    bool before_steps(const char* what) {
        if (script_.runs.empty()) return true;
        return fail(std::string("the ") + what + " must come before the first step");
    }

    // Shared by the pack and map commands, so a script with one of each is refused as well as one
    // with the same command twice.
    bool level_once() {
        if (!level_named_) {
            level_named_ = true;
            return true;
        }
        return fail("the level is already named");
    }

    bool file_name(const std::string& word) {
        if (map_name_is_safe(word.c_str())) return true;
        return fail("'" + word + "' is not a file name inside maps/");
    }

    bool level_from_pack(const std::vector<std::string>& w) {
        if (!words(w, 3, "pack NAME LEVEL|MAPFILE") || !before_steps("level") || !level_once() || !file_name(w[1]))
            return false;
        // "-1" or "+3" is a level number out of range, not a map called so.
        size_t sign = w[2].size() > 1 && (w[2][0] == '-' || w[2][0] == '+') ? 1 : 0;
        // Digits alone are always a level number, so a map file called "12" cannot be named this
        // way. A lone "-" has no sign skipped and is treated as a map name.
        bool digits = w[2].find_first_not_of("0123456789", sign) == std::string::npos;
        // The range starts at 1, so level stays 0 only when level_map is set; demo_level relies on
        // that 0 to search by map.
        if (digits && (sign == 1 || !number(w[2], 1, 64, script_.level)))
            return fail("level '" + w[2] + "' is not a number from 1 to 64");
        if (!digits) {
            if (!map_name_is_safe(w[2].c_str()))
                return fail("level '" + w[2] + "' is neither a number from 1 to 64 nor a map file name");
            script_.level_map = w[2];
        }
        script_.pack = w[1];
        return true;
    }

    bool level_from_map(const std::vector<std::string>& w) {
        if (!words(w, 3, "map NAME FUEL") || !before_steps("level") || !level_once() || !file_name(w[1]))
            return false;
        // A replay keeps one byte of fuel.
        if (!number(w[2], 0, 255, script_.fuel)) return fail("fuel '" + w[2] + "' is not a number from 0 to 255");
        script_.map = w[1];
        return true;
    }

    bool ship(const std::vector<std::string>& w) {
        if (!words(w, 2, "ship 0|1|2") || !before_steps("ship")) return false;
        if (script_.ship >= 0) return fail("the ship is already named");
        if (!number(w[1], 0, 2, script_.ship)) {
            // Restores -1, the mark of an unnamed ship, whatever the failed read left there.
            script_.ship = -1;
            return fail("ship '" + w[1] + "' is not 0, 1 or 2");
        }
        return true;
    }

    bool steps(const std::string& word, DemoRun& run) {
        if (number(word, 1, MAX_STEPS, run.steps)) return true;
        return fail("step count '" + word + "' is not a number from 1 to " + std::to_string(MAX_STEPS));
    }

    bool hold(const std::vector<std::string>& w) {
        if (!words(w, 3, "hold KEY[+KEY...] STEPS")) return false;
        DemoRun run;
        run.line = line_;
        // The added '+' ends the last key like the others. "left+thrust+" gives "left" up to index
        // 4, then "thrust" up to index 11, and the search from 12 finds nothing. A doubled or
        // trailing '+' in the script gives an empty key, which is refused as unknown.
        std::string keys = w[1] + "+";
        size_t start = 0;
        for (size_t plus = keys.find('+'); plus != std::string::npos; plus = keys.find('+', start)) {
            std::string key = keys.substr(start, plus - start);
            start = plus + 1;
            int k = 0;
            while (k < DEMO_KEY_COUNT && key != demo_key_names[k]) k++;
            if (k == DEMO_KEY_COUNT)
                return fail("unknown key '" + key + "' (thrust, retro, left, right, fire or attractor)");
            if (run.down[k]) return fail("key '" + key + "' is named twice");
            run.down[k] = true;
        }
        if (!steps(w[2], run)) return false;
        return add(run);
    }

    bool idle(const std::vector<std::string>& w) {
        if (!words(w, 2, "idle STEPS")) return false;
        DemoRun run;
        run.line = line_;
        if (!steps(w[1], run)) return false;
        return add(run);
    }

    // The test subtracts instead of adding, so it cannot overflow: run.steps is already within 1
    // to MAX_STEPS. After 999990 steps a run of 10 is taken and one of 11 is refused.
    bool add(const DemoRun& run) {
        // A running total: summing every run again for each new one made
        // long scripts take quadratic time.
        if (steps_so_far_ > MAX_STEPS - run.steps)
            return fail("more than " + std::to_string(MAX_STEPS) + " steps in all");
        steps_so_far_ += run.steps;
        script_.runs.push_back(run);
        return true;
    }

    const std::string& name_;
    DemoScript& script_;
    std::string& error_;
    int line_ = 0;
    int steps_so_far_ = 0;
    bool level_named_ = false;
};

}  // namespace

bool demo_script_parse(const std::string& text, const std::string& name, DemoScript& script, std::string& error) {
    // Parsed into a local script, so the caller's one is untouched when any line is at fault.
    DemoScript parsed;
    Parser parser(name, parsed, error);
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); n++) {
        std::vector<std::string> w = words_of(line);
        if (!w.empty() && !parser.line(n, w)) return false;
    }
    if (!parser.finish()) return false;
    script = parsed;
    return true;
}

// Keys come out in DemoKey order, not as they were typed: "hold left+thrust 6" is written back as
// "hold thrust+left 6".
std::string demo_run_line(const DemoRun& run) {
    std::string keys;
    for (int k = 0; k < DEMO_KEY_COUNT; k++)
        if (run.down[k]) keys += (keys.empty() ? "" : "+") + std::string(demo_key_names[k]);
    if (keys.empty()) return "idle " + std::to_string(run.steps);
    return "hold " + keys + " " + std::to_string(run.steps);
}

// An empty pack means the level was given as a map. With a pack, the map name is preferred to the
// number, which is 0 in that case.
std::string demo_level_line(const DemoScript& script) {
    if (script.pack.empty()) return "map " + script.map + " " + std::to_string(script.fuel);
    return "pack " + script.pack + " " + (script.level_map.empty() ? std::to_string(script.level) : script.level_map);
}
