// SPDX-License-Identifier: GPL-3.0-or-later
#include "replay/session.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "packs/pack.h"
#include "play/game.h"
#include "replay/replay_file.h"
#include "shell/globals.h"
#include "util/regular_file.h"

Game* build_level_game(int fuel, const char* map_file, int ship, CosmeticDraws draws) {
    Game* game = new Game("graphics/", "sound/", "maps/", fuel, map_file, ship, draws);
    if (!game->is_valid()) {
        const char* missing = missing_tile_sheet("graphics/");
        std::fprintf(stderr, "vexorb: cannot load %s\n", missing != nullptr ? missing : "the tile sheets");
        delete game;
        std::exit(1);
    }
    return game;
}

namespace {

// The file being recorded, for the messages; empty during playback.
struct RecordingState {
    std::string path;
    int frames_since_flush = 0;
    // The map of the replay being played back; empty otherwise.
    std::string playback_map;
};
RecordingState recording;
std::string& recording_path = recording.path;
int& frames_since_flush = recording.frames_since_flush;
std::string& playback_map = recording.playback_map;

void report_recording_failure(const char* what) {
    std::fprintf(stderr, "vexorb: cannot %s %s: %s\n", what, recording_path.c_str(), file_error_text(errno));
}

// A recording that cannot go on is closed and dropped, so that nothing takes
// the part on disk for the finished attempt.
void recording_abandon() {
    std::fclose(replay_file);
    replay_file = nullptr;
    recording_path.clear();
}

}  // namespace

void recording_open() {
    std::string path = numbered_replay_path(replay_number);
    replay_number++;
    session_close_file();
    recording_path = path;
    replay_file = replay_create(path.c_str(), level_map_file[current_level].c_str(), level_fuel[current_level],
                                chosen_ship);
    if (replay_file == nullptr) {
        report_recording_failure("record");
        recording_path.clear();
    }
    frames_since_flush = 0;
    level_frames = 0;
}

int recording_unflushed_steps() { return frames_since_flush; }

void recording_frame(const Uint8* keys, int result) {
    if (replay_file == nullptr || recording_path.empty()) return;
    replay_write_frame(replay_file, keys, result);
    // Pushed to the file about once a second (55 steps of 18 ms), so a crash
    // or a kill loses at most the last second of the attempt.
    if (++frames_since_flush < RECORDING_FLUSH_STEPS && result == 0 && !std::ferror(replay_file)) return;
    frames_since_flush = 0;
    if (std::fflush(replay_file) != 0 || std::ferror(replay_file)) {
        report_recording_failure("write");
        recording_abandon();
    }
}

void session_close_file() {
    if (replay_file == nullptr) return;
    bool recording = !recording_path.empty();
    if (std::fclose(replay_file) != 0 && recording) report_recording_failure("write");
    replay_file = nullptr;
    recording_path.clear();
}

bool playback_open(const char* path, CosmeticDraws draws) {
    FILE* file = replay_open_for_reading(path);
    if (file == nullptr) return false;
    ReplayHeader header;
    if (!replay_read_header(file, header)) {
        std::fclose(file);
        return false;
    }
    session_end();
    replay_file = file;
    recording_path.clear();
    current_level = 0;
    chosen_ship = header.ship;
    current_game = build_level_game(header.fuel, header.map_name, header.ship, draws);
    playback_map = header.map_name;
    return true;
}

const std::string& playback_map_name() { return playback_map; }

int playback_frame() {
    Uint8 keys[KEY_COUNT];
    int result = replay_read_frame(replay_file, keys);
    current_game->cycle(keys);
    return result;
}

void session_end() {
    playback_map.clear();
    delete current_game;
    current_game = nullptr;
    session_close_file();
    recording = RecordingState{};
}
