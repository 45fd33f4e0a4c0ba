#include "replay/session.h"

#include <cstdio>
#include <cstdlib>

#include "packs/pack.h"
#include "play/game.h"
#include "replay/replay_file.h"
#include "shell/globals.h"

Game* build_level_game(int fuel, const char* map_file, int ship) {
    Game* game = new Game("graphics/", "sound/", "maps/", fuel, map_file, ship);
    if (!game->is_valid()) {
        const char* missing = missing_tile_sheet("graphics/");
        std::fprintf(stderr, "vexorb: cannot load %s\n", missing != nullptr ? missing : "the tile sheets");
        delete game;
        std::exit(1);
    }
    return game;
}

void recording_open() {
    std::string path = numbered_replay_path(replay_number);
    replay_number++;
    if (replay_file != nullptr) std::fclose(replay_file);
    replay_file = replay_create(path.c_str(), level_map_file[current_level].c_str(), level_fuel[current_level],
                                chosen_ship);
    level_frames = 0;
}

bool playback_open(const char* path) {
    FILE* file = replay_open_for_reading(path);
    if (file == nullptr) return false;
    ReplayHeader header;
    if (!replay_read_header(file, header)) {
        std::fclose(file);
        return false;
    }
    session_end();
    replay_file = file;
    current_level = 0;
    chosen_ship = header.ship;
    current_game = build_level_game(header.fuel, header.map_name, header.ship);
    return true;
}

int playback_frame() {
    Uint8 keys[KEY_COUNT];
    int result = replay_read_frame(replay_file, keys);
    current_game->cycle(keys);
    return result;
}

void session_end() {
    delete current_game;
    current_game = nullptr;
    if (replay_file != nullptr) std::fclose(replay_file);
    replay_file = nullptr;
}
