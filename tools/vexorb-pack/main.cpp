// SPDX-License-Identifier: GPL-3.0-or-later
// Turns the plain text of a level pack into the scrambled form the game reads
// from "maps/*.lp", and back.
#include <cstdio>
#include <string>

#include "packs/pack_codec.h"
#include "util/tool_help.h"

namespace {
const char* const usage_text =
    "usage: vexorb-pack encode PLAIN PACKED\n"
    "       vexorb-pack decode PACKED PLAIN\n";

int usage() {
    std::fputs(usage_text, stderr);
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (tool_help(argc, argv, usage_text,
                  "Turns the plain text of a level pack into the scrambled form the game reads\n"
                  "from maps/*.lp, and back.\n"))
        return 0;
    if (argc != 4) return usage();
    std::string mode = argv[1];
    bool ok;
    std::string failure;
    if (mode == "encode")
        ok = pack_encode(argv[2], argv[3], &failure);
    else if (mode == "decode")
        ok = pack_decode(argv[2], argv[3], &failure);
    else
        return usage();
    if (!ok) {
        std::fprintf(stderr, "vexorb-pack: %s\n", failure.c_str());
        return 1;
    }
    return 0;
}
