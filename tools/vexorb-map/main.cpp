// SPDX-License-Identifier: GPL-3.0-or-later
// The level tool: compiles level sources into map files, checks map files,
// draws previews and checks pack texts. docs/levels.md describes the forms.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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
#include "util/decimal_word.h"
#include "util/tool_help.h"

namespace {

const char* const usage_text =
    "usage: vexorb-map build SOURCE OUT.map --terrain TERRAIN.txt [--mask MASK.pcx]\n"
    "       vexorb-map check MAP [--mask MASK.pcx]\n"
    "       vexorb-map render MAP OUT.png --graphics DIR [--half]\n"
    "       vexorb-map check-pack PACK.txt [--maps DIR] [--max-fuel N]\n";

int usage() {
    std::fputs(usage_text, stderr);
    return 2;
}

struct Arguments {
    std::vector<std::string> plain;
    std::string terrain;
    std::string mask;
    std::string graphics;
    std::string maps;
    std::string max_fuel;
    bool half = false;
    bool ok = true;
};

Arguments parse(int argc, char** argv) {
    Arguments a;
    for (int i = 2; i < argc; i++) {
        std::string arg = argv[i];
        std::string* option = nullptr;
        if (arg == "--terrain") option = &a.terrain;
        else if (arg == "--mask") option = &a.mask;
        else if (arg == "--graphics") option = &a.graphics;
        else if (arg == "--maps") option = &a.maps;
        else if (arg == "--max-fuel") option = &a.max_fuel;
        if (arg == "--half") {
            a.half = true;
            continue;
        }
        if (option == nullptr) {
            if (arg.compare(0, 2, "--") == 0) a.ok = false;
            a.plain.push_back(arg);
            continue;
        }
        if (i + 1 >= argc) {
            a.ok = false;
            break;
        }
        *option = argv[++i];
    }
    return a;
}

void print(const Diagnostic& d) { std::fprintf(stderr, "%s\n", diagnostic_text(d).c_str()); }

int print_all(const std::vector<Diagnostic>& problems) {
    for (const Diagnostic& d : problems) print(d);
    return problems.empty() ? 0 : 1;
}

// Faults first, then the warnings (which never change the exit status).
int print_checked(const MapFile& map, const std::string& name, const TileOpenness& open,
                  const MapSource* source) {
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
    for (const Diagnostic& d : warnings) print(d);
    return print_all(problems);
}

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
    if (a.plain.size() != 2 || a.terrain.empty()) return usage();
    Diagnostic error;
    MapSource source;
    TerrainVocabulary terrain;
    MapFile map;
    if (!map_source_read(a.plain[0], source, error) || !terrain_read(a.terrain, terrain, error) ||
        !map_compile(source, terrain, map, error)) {
        print(error);
        return 1;
    }
    TileOpenness open;
    if (!openness(a.mask, open)) return 1;
    if (print_checked(map, a.plain[0], open, &source) != 0) return 1;
    if (!map_file_write(a.plain[1], map, error)) {
        print(error);
        return 1;
    }
    return 0;
}

int check(const Arguments& a) {
    if (a.plain.size() != 1) return usage();
    Diagnostic error;
    MapFile map;
    if (!map_file_read(a.plain[0], map, error)) {
        print(error);
        return 1;
    }
    TileOpenness open;
    if (!openness(a.mask, open)) return 1;
    return print_checked(map, a.plain[0], open, nullptr);
}

int render(const Arguments& a) {
    if (a.plain.size() != 2 || a.graphics.empty()) return usage();
    Diagnostic error;
    RgbImage picture;
    if (!map_render(a.plain[0], a.graphics, picture, error)) {
        print(error);
        return 1;
    }
    if (a.half) picture = picture_half(picture);
    if (!picture_write(a.plain[1], picture, error)) {
        print(error);
        return 1;
    }
    return 0;
}

int check_pack(const Arguments& a) {
    if (a.plain.size() != 1) return usage();
    std::string text;
    Diagnostic error;
    if (!source_file_read(a.plain[0], text, error)) {
        print(error);
        return 1;
    }
    std::vector<PackLevel> levels;
    std::vector<Diagnostic> problems = pack_source_check(text, a.plain[0], a.maps, levels);
    if (!a.max_fuel.empty()) {
        // The build asks the shipped packs to keep within one tank.
        int limit;
        if (!decimal_word(a.max_fuel, 0, PACK_FUEL_LIMIT, limit)) return usage();
        for (const Diagnostic& d : pack_fuel_check(text, a.plain[0], limit)) problems.push_back(d);
    }
    return print_all(problems);
}

}  // namespace

int main(int argc, char** argv) {
    if (tool_help(argc, argv, usage_text,
                  "Compiles level sources into map files, checks map files and pack texts, and\n"
                  "draws map previews.\n"))
        return 0;
    if (argc < 2) return usage();
    Arguments a = parse(argc, argv);
    if (!a.ok) return usage();
    std::string command = argv[1];
    if (command == "build") return build(a);
    if (command == "check") return check(a);
    if (command == "render") return render(a);
    if (command == "check-pack") return check_pack(a);
    return usage();
}
