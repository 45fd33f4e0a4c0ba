// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the goals table the game reads from maps/goals.txt: the shipped
// packs' titles and the par time of every level and ship.
#include <cstdio>
#include <string>
#include <vector>

#include "levels/goals_source.h"
#include "packs/pack_files.h"
#include "util/file_replace.h"
#include "util/command_line.h"

namespace {
// Builds the goals table from the titles file, the recorded wins and the pack sources, and writes
// it only if no fault was found. Each pack source is checked and parsed into its levels, then
// goals_build joins all packs with the two texts. Faults are gathered in one flag, so a single run
// can report those of several packs, while an unreadable file ends the run at once.
const char* const usage_text = "usage: vexorb-goals OUT.txt --titles TITLES --wins PAR.txt PACK.txt...\n";
const char* const about_text =
    "Each level's par is the pack source's own 'par SHIP M:SS' note, else its\n"
    "recorded win (PAR.txt: MAPFILE SHIP FRAMES) plus a quarter, rounded up to\n"
    "the second; a ship declared 'unwinnable-with' gets none. TITLES holds\n"
    "'PACK TITLE' lines. A fault fails the run; a level and ship without a par\n"
    "is only a warning.\n";

// "data/packs/levels.txt" is known to the game as "levels.lp".
std::string pack_file_of(const std::string& source) {
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole name is kept.
    std::string name = source.substr(source.rfind('/') + 1);
    size_t dot = name.rfind('.');
    // Only the last extension is replaced: "a.b.txt" becomes "a.b.lp".
    return (dot == std::string::npos ? name : name.substr(0, dot)) + ".lp";
}

bool read(const std::string& path, std::string& text) {
    if (read_file_bytes(path, text)) return true;
    std::fprintf(stderr, "vexorb-goals: cannot read %s\n", path.c_str());
    return false;
}
}  // namespace

int main(int argc, char** argv) {
    std::string titles_path, wins_path;
    std::vector<std::string> words;
    CommandLine line{"vexorb-goals",
                     usage_text,
                     about_text,
                     {{"titles", 0, &titles_path, nullptr}, {"wins", 0, &wins_path, nullptr}},
                     ""};
    if (int read = command_line_read(line, argc, argv, words); read != COMMAND_GO_ON) return read;
    // At least two words are needed, the output and one pack; (size_t)-1 leaves the number of
    // packs without a limit.
    if (int bad = command_line_expect(line, words, 2, (size_t)-1, "OUT.txt or PACK.txt"); bad != COMMAND_GO_ON)
        return bad;
    if (titles_path.empty()) return command_line_error(line, "missing --titles TITLES");
    if (wins_path.empty()) return command_line_error(line, "missing --wins PAR.txt");
    const std::string out_path = words[0];
    const std::vector<std::string> sources(words.begin() + 1, words.end());
    std::string titles, wins;
    if (!read(titles_path, titles) || !read(wins_path, wins)) return 1;
    std::vector<GoalsPack> packs;
    // Cleared by any pack diagnostic or goals fault, but not by warnings.
    bool ok = true;
    for (const std::string& source : sources) {
        std::string text;
        if (!read(source, text)) return 1;
        GoalsPack pack;
        pack.file = pack_file_of(source);
        // The check also fills pack.levels, so it must run before the pack is copied into packs.
        for (const Diagnostic& d : pack_source_check(text, source, "", pack.levels)) {
            std::fprintf(stderr, "%s:%i: %s\n", d.file.c_str(), d.line, d.message.c_str());
            ok = false;
        }
        packs.push_back(pack);
    }
    GoalsTable table;
    std::vector<std::string> warnings;
    // Runs even when a pack had diagnostics, so that faults in titles and wins show up in the same
    // run.
    std::vector<std::string> faults = goals_build(packs, titles, wins, table, warnings);
    for (const std::string& warning : warnings)
        std::fprintf(stderr, "vexorb-goals: warning: %s\n", warning.c_str());
    for (const std::string& fault : faults) {
        std::fprintf(stderr, "vexorb-goals: %s\n", fault.c_str());
        ok = false;
    }
    // The last stop before the output is opened: after a fault, an existing table is left as it
    // was.
    if (!ok) return 1;
    std::string text = goals_table_format(table);
    // The callback reports whether the text was written; fputs returns a negative number on
    // failure.
    if (!replace_file_stream(
            out_path, [&](FILE* f) { return std::fputs(text.c_str(), f) >= 0; }, "w")) {
        std::fprintf(stderr, "vexorb-goals: cannot write %s\n", out_path.c_str());
        return 1;
    }
    return 0;
}
