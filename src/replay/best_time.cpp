// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/best_time.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "packs/pack.h"
#include "play/game.h"
#include "replay/file_ops.h"
#include "replay/replay_file.h"
#include "shell/globals.h"
#include "util/dir_list.h"
#include "util/regular_file.h"

BestTimeState best_time;

namespace {

const char* const ship_letters[3] = {"SR", "VP", "XT"};

struct ReplaySummary {
    int result = -1;
    int ship = -1;
    int frames = 0;
    char map_name[REPLAY_MAP_NAME_SIZE] = {0};
};

ReplaySummary summarise(const std::string& path) {
    ReplaySummary s;
    s.result = read_replay_info(path.c_str(), s.ship, s.frames, s.map_name);
    return s;
}

// "high/" may have been removed while the game runs.
bool store_best(const std::string& source, const std::string& best) {
    mkdir("high", 0755);
    if (copy_file(source.c_str(), best.c_str())) return true;
    std::fprintf(stderr, "vexorb: cannot store the best time %s: %s\n", best.c_str(), file_error_text(errno));
    return false;
}

}  // namespace

std::string best_replay_path(const char* pack_file, int level, int ship) {
    if (ship < 0 || ship > 2) return "";
    std::string pack = pack_file;
    size_t dot = pack.find('.');
    if (dot != std::string::npos) pack.erase(dot);
    char level_text[16];
    std::snprintf(level_text, sizeof level_text, "%.3i", level);
    return "high/" + pack + "-" + level_text + "-" + ship_letters[ship] + ".rpl";
}

int completed_replay_frames(const std::string& path) {
    if (path.empty()) return -1;
    ReplaySummary s = summarise(path);
    return s.result == CYCLE_LEVEL_DONE ? s.frames : -1;
}

int level_best_frames(const std::string& path, const std::string& map_name, int ship) {
    if (path.empty()) return -1;
    ReplaySummary s = summarise(path);
    if (s.result != CYCLE_LEVEL_DONE || s.ship != ship || map_name != s.map_name) return -1;
    return s.frames;
}

void best_time_update() {
    int play_frames = level_frames;
    std::string best = best_replay_path(pack_file_name, current_level, chosen_ship);
    const bool level_known = current_level >= 0 && current_level < level_count;
    previous_best_frames =
        level_known ? level_best_frames(best, level_map_file[current_level], chosen_ship) : -1;
    if (previous_best_frames != -1 && previous_best_frames <= play_frames) return;
    if (best.empty() || replay_number < 1 || !level_known) return;
    std::string source = numbered_replay_path(replay_number - 1);
    ReplaySummary s = summarise(source);
    if (s.result != CYCLE_LEVEL_DONE || s.frames != play_frames || s.ship != chosen_ship ||
        level_map_file[current_level] != s.map_name)
        return;
    store_best(source, best);
}

void best_time_rebuild() {
    for (const std::string& name : dir_list("replays", ".rpl")) {
        std::string source = "replays/" + name;
        ReplaySummary s = summarise(source);
        if (s.result != CYCLE_LEVEL_DONE || s.ship < 0 || s.ship > 2) continue;
        for (int level = 0; level < level_count; level++) {
            if (level_map_file[level] != s.map_name) continue;
            std::string best = best_replay_path(pack_file_name, level, s.ship);
            int stored = completed_replay_frames(best);
            if (stored == -1 || stored > s.frames) store_best(source, best);
        }
    }
}
