// SPDX-License-Identifier: GPL-3.0-or-later
// A scratch game folder for the fuzz targets that read files: its own
// maps/, replays/ and high/, the built tile sheets linked in, and the
// working directory moved into it once. Inputs are written to a file there.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz_folder {

inline void enter() {
    static bool entered = false;
    if (entered) return;
    entered = true;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    static char name[] = "/tmp/vexorb-fuzz-XXXXXX";
    if (mkdtemp(name) == nullptr || chdir(name) != 0) std::abort();
    std::atexit([] { std::system((std::string("rm -rf '") + name + "'").c_str()); });
    mkdir("maps", 0755);
    mkdir("replays", 0755);
    mkdir("high", 0755);
    std::string game = VEXORB_FUZZ_GAME_DIR;
    if (symlink((game + "/graphics").c_str(), "graphics") != 0) std::abort();
    // A small real level for the replays to be played on.
    std::string copy = "cp '" + game + "/maps/first-light.map' maps/first-light.map 2>/dev/null";
    if (std::system(copy.c_str()) != 0) std::fprintf(stderr, "fuzz: no first-light.map to play replays on\n");
}

inline void write(const char* path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path, "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
}

}  // namespace fuzz_folder
