// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/ghost.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "gfx/pixel.h"
#include "packs/pack.h"
#include "play/game.h"
#include "replay/best_time.h"
#include "replay/replay_file.h"
#include "replay/replay_time.h"
#include "shell/globals.h"

namespace {

// Flies the best run beside the player by feeding its recorded keys to a second Game. ghost_follow
// compares the attempt of the moment with the stored one, reloads when it has changed, and then
// steps the ghost up to level_frames; ghost_draw puts the ship and the best time on the frame
// already drawn. All of it shares ghost_state, mostly through the reference names below it, and a
// null ghost means there is nothing to fly or draw.
constexpr Uint8 GHOST_ALPHA = 112;

struct Attempt {
    const Game* player = nullptr;
    int level = -1;
    int ship = -1;
    std::string pack;
    bool operator==(const Attempt& o) const {
        return player == o.player && level == o.level && ship == o.ship && pack == o.pack;
    }
};

struct GhostState {
    Attempt attempt;  // the attempt the ghost below belongs to
    // Owned here together with file: load sets both or neither, and release lets go of both.
    Game* ghost = nullptr;
    FILE* file = nullptr;
    int steps = 0;
    bool finished = false;  // its replay has ended
    int best_frames = 0;
};
GhostState ghost_state;
Attempt& attempt = ghost_state.attempt;
Game*& ghost = ghost_state.ghost;
FILE*& ghost_file = ghost_state.file;
int& steps = ghost_state.steps;
bool& finished = ghost_state.finished;
int& best_frames = ghost_state.best_frames;

// Leaves attempt as it is, so ghost_follow can still tell which attempt it has dealt with. Safe to
// call with nothing loaded.
void release() {
    delete ghost;
    ghost = nullptr;
    if (ghost_file != nullptr) std::fclose(ghost_file);
    ghost_file = nullptr;
    steps = 0;
    finished = false;
}

// The ghost for the current attempt, or none (with the reason on stderr).
void load() {
    std::string path = best_replay_path(pack_file_name, current_level, chosen_ship);
    struct stat st;
    if (path.empty() || stat(path.c_str(), &st) != 0) return;  // no best time yet
    int ship, frames;
    char map_name[REPLAY_MAP_NAME_SIZE];
    int result = read_replay_info(path.c_str(), ship, frames, map_name);
    if (result != 2) {
        std::fprintf(stderr, "vexorb: %s is not a completed replay; no ghost\n", path.c_str());
        return;
    }
    if (level_map_file[current_level] != map_name || ship != chosen_ship) {
        std::fprintf(stderr, "vexorb: %s is a replay of another map or ship (%s); no ghost\n", path.c_str(),
                     map_name);
        return;
    }
    // From here on the file is open, so each early return has to close it; on success it stays
    // open, because ghost_follow reads one frame from it per step.
    FILE* file = replay_open_for_reading(path.c_str());
    ReplayHeader header;
    if (file == nullptr || !replay_read_header(file, header)) {
        std::fprintf(stderr, "vexorb: cannot read %s: %s; no ghost\n", path.c_str(),
                     file == nullptr ? std::strerror(errno) : "damaged header");
        if (file != nullptr) std::fclose(file);
        return;
    }
    // Its stars, beam and smoke draw from a generator of its own, so the
    // player's game draws the same numbers with the ghost on or off.
    Game* game = new Game("graphics/", "sound/", "maps/", header.fuel, header.map_name, header.ship,
                          CosmeticDraws::own(1));
    if (!game->is_valid()) {
        delete game;
        std::fclose(file);
        return;
    }
    game->free_sounds();  // a ghost is silent
    // The shared state is set only after every check has passed, so a failed load leaves ghost
    // null.
    ghost = game;
    ghost_file = file;
    best_frames = frames;
}

// A tiny 3x5 figure font, so the best time sits under the clock without
// covering the view.
const char* const FIGURES[11] = {
    "111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
    "111100111001111", "111100111101111", "111001001010010", "111101111101111", "111101111001111",
    "000010000010000",
};

void draw_small_text(SDL_Surface* surface, int right, int top, const std::string& text, Uint32 colour) {
    // Each figure takes 3 columns and a gap. "01:23" with right = 319 starts at 319 - 20 + 1 =
    // 300, and its last figure covers 316 to 318.
    int x = right - (int)text.size() * 4 + 1;
    for (char c : text) {
        // The colon is the eleventh figure. Any other character gets -1 and leaves a blank of the
        // same width.
        int f = c == ':' ? 10 : (c >= '0' && c <= '9' ? c - '0' : -1);
        if (f >= 0)
            for (int i = 0; i < 15; i++)
                if (FIGURES[f][i] == '1') put_pixel(surface, x + i % 3, top + i / 3, colour);
        x += 4;
    }
}

}  // namespace

void ghost_follow() {
    Attempt now;
    now.player = current_game;
    now.level = current_level;
    now.ship = chosen_ship;
    now.pack = pack_file_name;
    // A step count behind the ghost's means the level began again even if the other fields match,
    // as a new Game may get the old one's address. The ghost cannot step back, so it is loaded
    // anew.
    if (!(now == attempt) || level_frames < steps) {
        release();
        // Stored before load, so an attempt whose replay fails is not tried again each frame and
        // its message appears once.
        attempt = now;
        if (current_game != nullptr && current_level >= 0 && current_level < level_count) load();
    }
    if (ghost == nullptr) return;
    Uint8 keys[KEY_COUNT];
    // Usually one step a frame. Switched on at frame 500, the ghost flies 500 steps in this one
    // call; in a pause level_frames stands still, and so does the ghost.
    while (!finished && steps < level_frames) {
        int result = replay_read_frame(ghost_file, keys);
        ghost->cycle(keys);
        steps++;
        if (result != 0) finished = true;
    }
}

// Once the replay has ended the ship is no longer drawn, but the best time stays until the ghost
// is released.
void ghost_draw(SDL_Surface* surface, const Game& player) {
    if (ghost == nullptr) return;
    // It fades in and out with the level.
    if (!finished) ghost->draw_ship_only(surface, player.camera_x, player.camera_y, (Uint8)(GHOST_ALPHA * player.fade));
    draw_small_text(surface, surface->w - 1, 11, play_clock_text(best_frames),
                    SDL_MapRGB(surface->format, 150, 200, 255));
}

void ghost_end() {
    // Must come before the reset, which would otherwise drop the pointers without freeing the Game
    // or closing the file. The reset also clears attempt, so the next ghost_follow loads again.
    release();
    ghost_state = GhostState{};
}

int ghost_steps() { return ghost != nullptr ? steps : -1; }
