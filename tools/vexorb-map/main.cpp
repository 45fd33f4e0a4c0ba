// SPDX-License-Identifier: GPL-3.0-or-later
// The level tool: compiles level sources into map files, checks map files,
// draws previews and checks pack texts. docs/levels.md describes the forms.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/picture_names.h"
#include "levels/diagnostic.h"
#include "levels/map_check.h"
#include "levels/map_check_warnings.h"
#include "levels/map_compile.h"
#include "levels/map_file.h"
#include "levels/map_render.h"
#include "levels/map_source.h"
#include "levels/pack_source.h"
#include "levels/picture_file.h"
#include "levels/terrain.h"
#include "levels/warning_marks.h"
#include "shell/data_dirs.h"
#include "util/command_line.h"
#include "util/decimal_word.h"

namespace {

// Parses one command line into the shared arguments, fills the gaps from an installed game if
// there is one, then takes off the command word and hands the rest to build, check, render or
// check_pack. Those stop at the first input they cannot use, while the faults found inside a map
// or pack are gathered and printed together. build and check share openness and print_checked, so
// a compiled level and a finished map file pass the same tests. Messages go out as Diagnostic
// lines on stderr, and a fault makes the exit status 1.
const char* const usage_text =
    "usage: vexorb-map build SOURCE OUT.map [--terrain TERRAIN.txt] [--mask MASK.pcx] [--quiet]\n"
    "       vexorb-map check MAP [--mask MASK.pcx]\n"
    "       vexorb-map render MAP OUT.png [--graphics DIR] [--half]\n"
    "       vexorb-map check-pack PACK.txt [--maps DIR] [--max-fuel N]\n";

const char* const about_text =
    "Compiles level sources into map files, checks map files and pack texts, and\n"
    "draws map previews. An installed vexorb-map builds with the installed terrain.txt,\n"
    "checks with the installed collision sheet and renders with the installed\n"
    "graphics unless told otherwise.\n";

// An empty string means the option was not given. main relies on this to fill in defaults, and the
// commands to tell whether an optional test was asked for.
struct Arguments {
    std::vector<std::string> plain;
    std::string terrain;
    std::string mask;
    std::string graphics;
    std::string maps;
    std::string max_fuel;
    bool half = false;
    bool quiet = false;  // build: the warnings are not printed
};

// tool_line holds the addresses of these members, so parsing writes straight into this one object.
// It has to be declared before tool_line and outlive every parse.
Arguments arguments;
const CommandLine tool_line{"vexorb-map",
                            usage_text,
                            about_text,
                            {{"terrain", 0, &arguments.terrain, nullptr},
                             {"mask", 0, &arguments.mask, nullptr},
                             {"graphics", 0, &arguments.graphics, nullptr},
                             {"maps", 0, &arguments.maps, nullptr},
                             {"max-fuel", 0, &arguments.max_fuel, nullptr},
                             {"half", 0, nullptr, &arguments.half},
                             {"quiet", 0, nullptr, &arguments.quiet}},
                            ""};

int usage(const std::string& why) { return command_line_error(tool_line, why); }

void print(const Diagnostic& d) { std::fprintf(stderr, "%s\n", diagnostic_text(d).c_str()); }

// Prints the whole list and turns it into an exit status, 0 for an empty list and 1 otherwise, so
// a command can return the result as it stands.
int print_all(const std::vector<Diagnostic>& problems) {
    for (const Diagnostic& d : problems) print(d);
    return problems.empty() ? 0 : 1;
}

// Faults first, then the warnings (which never change the exit status).
int print_checked(const MapFile& map, const std::string& name, const TileOpenness& open,
                  const MapSource* source, bool quiet = false) {
    std::vector<Diagnostic> problems = map_check(map, name, open);
    std::vector<Diagnostic> warnings = map_warnings(map, name, open);
    // Point at the picture: a cell's row is a line of the source.
    for (std::vector<Diagnostic>* list : {&problems, &warnings})
        for (Diagnostic& d : *list)
            if (source != nullptr && d.at_cell && d.cell_row >= 0) {
                d.line = source->picture_line + d.cell_row;
                d.column = d.cell_column + 1;
            }
    // What the source marks as intended is the design, not a warning.
    if (source != nullptr) apply_warning_marks(warnings, source->intended, source->file);
    if (!quiet)
        for (const Diagnostic& d : warnings) print(d);
    // quiet has no effect here: faults are still printed, and they alone decide the status.
    return print_all(problems);
}

// Fills open from the mask picture, or from the built-in rule when no mask is named. A mask that
// is named but cannot be used is an error, with no falling back to the rule.
bool openness(const std::string& mask, TileOpenness& open) {
    if (mask.empty()) {
        open = tile_openness_by_rule();
        return true;
    }
    Diagnostic error;
    if (tile_openness_from_mask(mask, open, error)) return true;
    print(error);
    return false;
}

int build(const Arguments& a) {
    if (int bad = command_line_expect(tool_line, a.plain, 2, 2, "SOURCE or OUT.map"); bad != COMMAND_GO_ON)
        return bad;
    // Unlike the mask, the terrain vocabulary has no built-in substitute, so without a file there
    // is nothing to compile against.
    if (a.terrain.empty()) return usage("build needs --terrain TERRAIN.txt (no installed one was found)");
    Diagnostic error;
    MapSource source;
    TerrainVocabulary terrain;
    MapFile map;
    // Each step needs what the one before it filled in. The || stops at the first failure, so
    // error describes that step and one print serves all three.
    if (!map_source_read(a.plain[0], source, error) || !terrain_read(a.terrain, terrain, error) ||
        !map_compile(source, terrain, map, error)) {
        print(error);
        return 1;
    }
    TileOpenness open;
    if (!openness(a.mask, open)) return 1;
    // The map is tested before it is written, so a faulty level never reaches OUT.map. Warnings
    // alone let the build go on.
    if (print_checked(map, a.plain[0], open, &source, a.quiet) != 0) return 1;
    if (!map_file_write(a.plain[1], map, error)) {
        print(error);
        return 1;
    }
    return 0;
}

int check(const Arguments& a) {
    if (int bad = command_line_expect(tool_line, a.plain, 1, 1, "MAP"); bad != COMMAND_GO_ON) return bad;
    Diagnostic error;
    MapFile map;
    if (!map_file_read(a.plain[0], map, error)) {
        print(error);
        return 1;
    }
    TileOpenness open;
    if (!openness(a.mask, open)) return 1;
    // A map file brings no source with it, so cells are not turned into source lines and no marks
    // are applied: a warning that build drops as intended can show up here.
    return print_checked(map, a.plain[0], open, nullptr);
}

int render(const Arguments& a) {
    if (int bad = command_line_expect(tool_line, a.plain, 2, 2, "MAP or OUT.png"); bad != COMMAND_GO_ON)
        return bad;
    if (a.graphics.empty()) return usage("render needs --graphics DIR (no installed one was found)");
    Diagnostic error;
    RgbImage picture;
    if (!map_render(a.plain[0], a.graphics, picture, error)) {
        print(error);
        return 1;
    }
    // Halving works on the finished picture, so it has to come between rendering and writing.
    if (a.half) picture = picture_half(picture);
    if (!picture_write(a.plain[1], picture, error)) {
        print(error);
        return 1;
    }
    return 0;
}

int check_pack(const Arguments& a) {
    if (int bad = command_line_expect(tool_line, a.plain, 1, 1, "PACK.txt"); bad != COMMAND_GO_ON) return bad;
    std::string text;
    Diagnostic error;
    if (!source_file_read(a.plain[0], text, error)) {
        print(error);
        return 1;
    }
    std::vector<PackLevel> levels;
    // levels is filled because the call asks for it; nothing below uses it. a.maps is empty unless
    // --maps was given, as main sets no default for it.
    std::vector<Diagnostic> problems = pack_source_check(text, a.plain[0], a.maps, levels);
    if (!a.max_fuel.empty()) {
        // The build asks the shipped packs to keep within one tank.
        int limit;
        if (!decimal_word(a.max_fuel, 0, PACK_FUEL_LIMIT, limit, DecimalSign::NONE))
            return usage("--max-fuel '" + a.max_fuel + "' is not a whole number from 0 to " +
                         std::to_string(PACK_FUEL_LIMIT));
        // Fuel problems join the same list, so one run reports both kinds and either kind fails
        // the check.
        for (const Diagnostic& d : pack_fuel_check(text, a.plain[0], limit)) problems.push_back(d);
    }
    return print_all(problems);
}

}  // namespace

int main(int argc, char** argv) {
    // Option values land in arguments through tool_line, and the remaining words in
    // arguments.plain. A result other than COMMAND_GO_ON is already the exit status.
    if (int read = command_line_read(tool_line, argc, argv, arguments.plain); read != COMMAND_GO_ON)
        return read;
    Arguments& a = arguments;
    // An installed tool works with the installed game's own files by default.
    std::string installed = tool_installed_data(running_executable());
    if (!installed.empty()) {
        // Defaults go in after parsing and just where the string is still empty, so an option on
        // the command line wins over the installed file.
        if (a.terrain.empty()) a.terrain = installed + "/terrain.txt";
        if (a.mask.empty()) a.mask = installed + "/graphics/" + TILES_MASK_PICTURE;
        if (a.graphics.empty()) a.graphics = installed + "/graphics";
    }
    if (a.plain.empty()) return usage("missing the command");
    // This must be a copy: the erase below moves the words down, and after "build a.txt a.map" a
    // reference to a.plain[0] would read "a.txt".
    const std::string command = a.plain[0];
    a.plain.erase(a.plain.begin());  // the command's own words remain
    if (command == "build") return build(a);
    if (command == "check") return check(a);
    if (command == "render") return render(a);
    if (command == "check-pack") return check_pack(a);
    return usage("unknown command '" + command + "'");
}
