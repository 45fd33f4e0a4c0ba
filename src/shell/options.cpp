// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/options.h"

#include <SDL/SDL_mixer.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "shell/config.h"
#include "shell/video.h"
#include "util/file_replace.h"

Options options;

namespace {
// A real file is a few dozen bytes; anything much larger is not ours.
constexpr size_t MAX_FILE_BYTES = 16384;

bool read_file(const std::string& path, std::string& out, int& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = errno;
        return false;
    }
    char buffer[1024];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0 && out.size() <= MAX_FILE_BYTES) out.append(buffer, n);
    std::fclose(f);
    error = 0;
    return true;
}

bool* setting(Options& o, const std::string& name) {
    if (name == "ghost") return &o.ghost;
    if (name == "mute") return &o.mute;
    if (name == "hints") return &o.hints;
    return nullptr;
}

bool assist_listed(int assist) {
    for (int speed : ASSIST_SPEEDS)
        if (speed == assist) return true;
    return false;
}

// The assist speed as written in the file: one of the listed figures, no
// sign, no leading zero.
bool read_assist(const std::string& value, int& assist) {
    for (int speed : ASSIST_SPEEDS)
        if (value == std::to_string(speed)) {
            assist = speed;
            return true;
        }
    return false;
}
}  // namespace

OptionsRead options_parse(const std::string& text, Options& out) {
    out = Options();
    if (text.size() > MAX_FILE_BYTES) return OPTIONS_DAMAGED;
    Options read;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name, value, extra;
        if (!(words >> name)) continue;
        bool* target = setting(read, name);
        if (target == nullptr && name != "assist") continue;
        if (!(words >> value) || (words >> extra)) return OPTIONS_DAMAGED;
        if (target == nullptr) {
            if (!read_assist(value, read.assist)) return OPTIONS_DAMAGED;
            continue;
        }
        if (value != "0" && value != "1") return OPTIONS_DAMAGED;
        *target = value == "1";
    }
    out = read;
    return OPTIONS_READ;
}

std::string options_path() {
    std::string cfg = config_path;
    size_t slash = cfg.rfind('/');
    return (slash == std::string::npos ? std::string() : cfg.substr(0, slash + 1)) + "options.cfg";
}

void options_load() {
    std::string path = options_path();
    std::string text;
    int error = 0;
    if (!read_file(path, text, error)) {
        options = Options();
        if (error != ENOENT) std::fprintf(stderr, "vexorb: cannot read %s: %s\n", path.c_str(), std::strerror(error));
        return;
    }
    if (options_parse(text, options) == OPTIONS_DAMAGED) {
        std::fprintf(stderr, "vexorb: %s is damaged; using the default options\n", path.c_str());
        options_save();
    }
}

bool options_save() {
    std::string failed;
    bool saved = replace_file_stream(
        options_path(),
        [](FILE* f) {
            return std::fprintf(f, "ghost %i\nmute %i\nhints %i\nassist %i\n", options.ghost ? 1 : 0,
                                options.mute ? 1 : 0, options.hints ? 1 : 0,
                                assist_listed(options.assist) ? options.assist : 100) >= 0;
        },
        "w", &failed);
    if (!saved) std::fprintf(stderr, "vexorb: cannot write %s: %s\n", failed.c_str(), std::strerror(errno));
    return saved;
}

int assist_step_ms(int assist) {
    for (size_t i = 0; i < sizeof ASSIST_SPEEDS / sizeof ASSIST_SPEEDS[0]; i++)
        if (ASSIST_SPEEDS[i] == assist) return ASSIST_STEP_MS[i];
    return ASSIST_STEP_MS[0];
}

void options_apply_mute() {
    if (!audio_available) return;
    Mix_Volume(-1, options.mute ? 0 : MIX_MAX_VOLUME);
}
