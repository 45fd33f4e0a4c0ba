// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/options.h"

#include <SDL/SDL_mixer.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "shell/config.h"
#include "shell/music.h"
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
    return nullptr;
}

int* volume_setting(Options& o, const std::string& name) {
    if (name == "music_volume") return &o.music_volume;
    return nullptr;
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
        int* volume = volume_setting(read, name);
        if (target == nullptr && volume == nullptr) continue;
        if (!(words >> value) || (words >> extra)) return OPTIONS_DAMAGED;
        if (volume != nullptr) {
            if (value.size() > 2 || value.find_first_not_of("0123456789") != std::string::npos || value.empty() ||
                std::stoi(value) > 10)
                return OPTIONS_DAMAGED;
            *volume = std::stoi(value);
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
            return std::fprintf(f, "ghost %i\nmute %i\nmusic_volume %i\n", options.ghost ? 1 : 0,
                                options.mute ? 1 : 0, options.music_volume) >= 0;
        },
        "w", &failed);
    if (!saved) std::fprintf(stderr, "vexorb: cannot write %s: %s\n", failed.c_str(), std::strerror(errno));
    return saved;
}

void options_apply_mute() {
    if (!audio_available) return;
    Mix_Volume(-1, options.mute ? 0 : MIX_MAX_VOLUME);
    music_apply_volume();
}
