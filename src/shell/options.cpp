// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/options.h"

#include <SDL/SDL_mixer.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>

#include "shell/config.h"
#include "shell/music.h"
#include "shell/settings.h"
#include "shell/video.h"
#include "util/file_replace.h"
#include "util/regular_file.h"

// Loads, checks and saves the player's options and passes the volumes on to the mixer. The setting
// rows drive both directions: options_parse finds a row by name and sets its value, and
// options_save prints the rows kept in this file. Loading fills the shared options but leaves the
// volume alone, so options_apply_volume has to follow for a change to be heard.
Options options;

namespace {
// A real file is a few dozen bytes; anything much larger is not ours.
constexpr size_t MAX_FILE_BYTES = 16384;

// Through the regular-file helper, so a FIFO or a device of that name
// cannot hold up the start.
bool read_file(const std::string& path, std::string& out, int& error) {
    error = 0;
    if (read_regular_file(path, out, MAX_FILE_BYTES)) return true;
    error = errno;
    if (error != EFBIG) return false;
    // Filled to one byte over the limit, so options_parse turns it down by its size and it takes
    // the same path as any damaged file.
    out.assign(MAX_FILE_BYTES + 1, ' ');  // too long: damaged
    return true;
}

// A plain decimal number as the game writes it: no sign, no leading zero.
bool plain_number(const std::string& word, int& value) {
    // Four digits at most keep the sum far inside an int. "0" and "10" pass; "", "07" and "10000"
    // do not.
    if (word.empty() || word.size() > 4 || (word[0] == '0' && word.size() > 1)) return false;
    value = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}
}  // namespace

OptionsRead options_parse(const std::string& text, Options& out) {
    out = Options();
    if (text.size() > MAX_FILE_BYTES) return OPTIONS_DAMAGED;
    // Values gather here and reach out only once every line has passed, so a bad last line also
    // undoes the good ones before it.
    Options read;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name, value, extra;
        if (!(words >> name)) continue;
        const SettingRow* row = setting_named(name);
        // Skipped before its value is looked at, so an unknown name may carry anything.
        if (row == nullptr) continue;
        int number = 0;
        if (!(words >> value) || (words >> extra) || !plain_number(value, number) || number < row->min ||
            number > row->max)
            return OPTIONS_DAMAGED;
        row->set(read, number);
    }
    out = read;
    return OPTIONS_READ;
}

std::string options_path() {
    std::string cfg = config_path;
    size_t slash = cfg.rfind('/');
    // "conf/vexorb.cfg" gives "conf/options.cfg"; a path without a slash gives plain
    // "options.cfg".
    return (slash == std::string::npos ? std::string() : cfg.substr(0, slash + 1)) + "options.cfg";
}

void options_load() {
    std::string path = options_path();
    std::string text;
    int error = 0;
    if (!read_file(path, text, error)) {
        options = Options();
        // A missing file is normal and stays silent. An unreadable one is reported but not
        // overwritten.
        if (error != ENOENT)
            std::fprintf(stderr, "vexorb: cannot read %s: %s\n", path.c_str(), file_error_text(error));
        return;
    }
    if (options_parse(text, options) == OPTIONS_DAMAGED) {
        std::fprintf(stderr, "vexorb: %s is damaged; using the default options\n", path.c_str());
        // The parse has already put the defaults into options, so this writes them over the
        // damaged file.
        options_save();
    }
}

bool options_save() {
    std::string failed;
    bool saved = replace_file_stream(
        options_path(),
        [](FILE* f) {
            for (int i = 0; i < setting_row_count(); i++) {
                const SettingRow& row = setting_rows()[i];
                if (row.home != SAVED_IN_OPTIONS_CFG) continue;
                if (std::fprintf(f, "%s %i\n", row.name, row.get(options)) < 0) return false;
            }
            return true;
        },
        "w", &failed);
    if (!saved) std::fprintf(stderr, "vexorb: cannot write %s: %s\n", failed.c_str(), file_error_text(errno));
    return saved;
}

int assist_step_ms(int assist) { return assist >= 0 && assist < ASSIST_LEVELS ? ASSIST_STEP_MS[assist] : STEP_MS; }

void options_apply_volume() {
    if (!audio_available) return;
    // Channel -1 sets all the effect channels at once; the music has a volume of its own.
    Mix_Volume(-1, options.mute ? 0 : effects_mix_volume(options.effects_volume));
    music_apply_volume();
}
