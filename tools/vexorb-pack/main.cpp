// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the plain text of a level pack into the scrambled form the game reads
// from "maps/*.lp", and back.
#include <cstdio>
#include <string>
#include <vector>

#include "packs/pack_codec.h"
#include "util/command_line.h"

namespace {
// Makes one conversion per run: the first word picks pack_encode or pack_decode, which gets the
// input path and then the output path.
const char* const usage_text =
    "usage: vexorb-pack encode PLAIN PACKED\n"
    "       vexorb-pack decode PACKED PLAIN\n";
}  // namespace

int main(int argc, char** argv) {
    CommandLine line{"vexorb-pack",
                     usage_text,
                     "Turns the plain text of a level pack into the scrambled form the game reads\n"
                     "from maps/*.lp, and back.\n",
                     {},
                     ""};
    std::vector<std::string> args;
    if (int read = command_line_read(line, argc, argv, args); read != COMMAND_GO_ON) return read;
    // The three words are the mode and two paths, and their number is tested before the mode is
    // looked at.
    if (int bad = command_line_expect(line, args, 3, 3, "a file name (PLAIN or PACKED)");
        bad != COMMAND_GO_ON)
        return bad;
    std::string mode = args[0];
    bool ok;
    std::string failure;
    // Both known modes set ok, and an unknown one returns at once, so ok is never read unset.
    if (mode == "encode")
        ok = pack_encode(args[1].c_str(), args[2].c_str(), &failure);
    else if (mode == "decode")
        ok = pack_decode(args[1].c_str(), args[2].c_str(), &failure);
    else
        return command_line_error(line, "unknown command '" + mode + "'");
    // failure comes from the chosen codec call and is the whole message after the tool's name.
    if (!ok) {
        std::fprintf(stderr, "vexorb-pack: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
