// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/config.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/globals.h"
#include "util/file_replace.h"
#include "util/int_scan.h"
#include "util/regular_file.h"

ConfigFiles config_files;
const char*& config_path = config_files.path;

namespace {
// A real file is about 40 bytes; anything much larger is not one of ours,
// and reading it whole keeps the "nothing after the values" rule exact.
constexpr size_t CONFIG_MAX_BYTES = 65536;

bool read_file(const char* path, std::string& out) {
    FILE* f = open_regular_file(path);
    if (f == nullptr) return false;
    char buffer[4096];
    size_t n;
    bool ok = true;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        out.append(buffer, n);
        if (out.size() > CONFIG_MAX_BYTES) {
            ok = false;
            break;
        }
    }
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    return ok;
}

void report_save_failure(const char* path) {
    std::fprintf(stderr, "vexorb: cannot save %s: %s\n", path, file_error_text(errno));
}

bool valid_key(int code) { return code >= 0 && code < KEY_COUNT; }

// A display given on the command line, and the file's own beneath it.
struct RunDisplay {
    bool active = false;
    bool fullscreen = false;
    int scale = 1;
    bool file_fullscreen = true;
    int file_scale = 1;
} run_display;

bool load_file() {
    std::string text;
    if (!read_file(config_path, text)) return false;
    IntScanner in(text);
    int keys[7];
    for (int& k : keys)
        if (!in.next(k)) return false;
    int flag;
    if (!in.next(flag)) return false;
    // A full-screen flag read before a damaged scale is kept, as it always was.
    fullscreen = flag != 0;
    int scale;
    if (!in.next(scale)) return false;
    for (int k : keys)
        if (!valid_key(k)) return false;
    if (scale < 1 || scale > 4) return false;
    if (!in.at_end()) return false;
    scale_factor = scale;
    key_thrust = keys[0];
    key_antithrust = keys[1];
    key_left = keys[2];
    key_right = keys[3];
    key_fire = keys[4];
    key_attractor = keys[5];
    key_pause = keys[6];
    return true;
}
}  // namespace

bool config_load() {
    if (!run_display.active) return load_file();
    // What the file does not set stays the file's, not this run's.
    fullscreen = run_display.file_fullscreen;
    scale_factor = run_display.file_scale;
    bool read = load_file();
    run_display.file_fullscreen = fullscreen;
    run_display.file_scale = scale_factor;
    fullscreen = run_display.fullscreen;
    scale_factor = run_display.scale;
    return read;
}

void config_display_for_this_run(bool fullscreen_flag, int scale) {
    if (!run_display.active) {
        run_display.file_fullscreen = fullscreen;
        run_display.file_scale = scale_factor;
    }
    run_display.active = true;
    run_display.fullscreen = fullscreen = fullscreen_flag;
    run_display.scale = scale_factor = scale;
}

void config_display_chosen() { run_display = RunDisplay(); }

bool config_save() {
    // Written beside the old file and renamed over it, so a crash or a full
    // disk never leaves the player without bindings.
    std::string failed;
    bool saved = replace_file_stream(
        config_path,
        [](FILE* f) {
            int ok = std::fprintf(f, "%i %i %i %i %i %i %i\n", key_thrust, key_antithrust, key_left,
                                  key_right, key_fire, key_attractor, key_pause);
            bool kept = run_display.active;
            int ok2 = std::fprintf(f, "%i %i\n", (kept ? run_display.file_fullscreen : fullscreen) ? 1 : 0,
                                   kept ? run_display.file_scale : scale_factor);
            return ok >= 0 && ok2 >= 0;
        },
        "w", &failed);
    if (!saved) report_save_failure(failed.c_str());
    return saved;
}
