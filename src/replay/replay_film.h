// SPDX-License-Identifier: GPL-3.0-or-later
// A replay played headless step by step and drawn as the replay viewer shows
// it (the play at 320x240 and its time top right), for pictures and films.
#pragma once

#include <SDL/SDL.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "replay/replay_file.h"

class Game;

// Where the decoration's random draws of a watched or filmed replay start:
// the same for every replay, so a flight always shows the same beam and
// smoke, in the viewer, its jumps and its films alike.
constexpr unsigned REPLAY_DRAWS_SEED = 1;

class ReplayFilm {
public:
    // Takes the file at its first record (and closes it) and builds the Game
    // of the header's level from graphics/, sound/ and maps/ of the current
    // folder, the game folder, with a generator of its own. ok() is false, and error() says why, when the
    // level cannot be made.
    // catch_hint draws the catch hint, as the player's options say.
    ReplayFilm(FILE* file, const ReplayHeader& header, bool catch_hint);
    ~ReplayFilm();
    ReplayFilm(const ReplayFilm&) = delete;
    ReplayFilm& operator=(const ReplayFilm&) = delete;

    bool ok() const { return game != nullptr; }
    const std::string& error() const { return error_text; }

    // Plays and draws the next recorded step. The recorded result comes back:
    // 0 while the flight goes on, -1 when the file ends without a result.
    int step();
    // Steps played so far: the time the picture's clock shows.
    int frame() const { return frames; }
    // The picture after the last step (the clock drawn when the font is there).
    SDL_Surface* picture() const { return view; }
    // That picture as 0xRRGGBB pixels, every pixel a scale x scale block.
    void pixels(std::vector<uint32_t>& out, int scale) const;

private:
    FILE* file = nullptr;
    std::unique_ptr<Game> game;
    SDL_Surface* view = nullptr;
    bool font = false;
    int frames = 0;
    std::string error_text;
};
