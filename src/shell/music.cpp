// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/music.h"

#include <cerrno>
#include <cstdio>

#include "shell/options.h"
#include "shell/settings.h"
#include "shell/video.h"
#include "util/regular_file.h"

// Keeps a single piece loaded and steers it towards what the screens ask for. Each step music_want
// compares the asked name with music_state.playing and fades, frees, starts, pauses or resumes as
// needed, so a change of piece is spread over several steps. Everything shares music_state, where
// playing holds a name even after a failed load.
MusicState music_state;

namespace {

bool audible() { return !options.mute && options.music_volume > 0; }

void free_piece() {
    if (music_state.music != nullptr) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_state.music);
    }
    music_state.music = nullptr;
    music_state.playing.clear();
    music_state.fading = false;
}

// The name is recorded before loading, so a piece that fails is not tried again every step.
void start_piece(const std::string& piece) {
    music_state.playing = piece;
    const std::string path = music_path(piece);
    // Opened as a plain file first, so a FIFO or a folder of its name cannot
    // hold the game up; the music owns the stream from here on.
    SDL_RWops* stream = open_regular_rwops(path.c_str());
    // errno is read right after the failed open, before another call can change it.
    const std::string why = stream == nullptr ? file_error_text(errno) : "";
    music_state.music = stream != nullptr ? Mix_LoadMUSType_RW(stream, MUS_OGG, 1) : nullptr;
    if (music_state.music == nullptr) {
        if (music_state.reported.insert(piece).second)
            std::fprintf(stderr, "vexorb: cannot play %s (%s); going on without it\n", path.c_str(),
                         stream == nullptr ? why.c_str() : "not a piece of Ogg Vorbis music");
        return;
    }
    // Set before playing, so the first sound already has the right volume.
    music_apply_volume();
    if (Mix_PlayMusic(music_state.music, -1) != 0) {
        if (music_state.reported.insert(piece).second)
            std::fprintf(stderr, "vexorb: cannot play %s (%s); going on without it\n", path.c_str(),
                         Mix_GetError());
        Mix_FreeMusic(music_state.music);
        music_state.music = nullptr;
    }
}

}  // namespace

std::string music_path(const std::string& piece) { return "music/" + piece + ".ogg"; }

void music_want(const std::string& piece, bool paused) {
    music_state.asked = piece;
    if (!audio_available) return;
    if (!audible()) {
        // Silent by choice: nothing decodes, and the device may rest.
        free_piece();
        return;
    }
    if (music_state.fading) {
        // Until the fade ends every request waits, even one for the piece now fading; the one made
        // in the step after it wins.
        if (Mix_PlayingMusic()) return;
        free_piece();
    }
    if (music_state.playing != piece) {
        if (music_state.music != nullptr && Mix_PlayingMusic() && !Mix_PausedMusic()) {
            Mix_FadeOutMusic(MUSIC_FADE_MS);
            music_state.fading = true;
            return;
        }
        free_piece();  // paused music would never finish a fade
        if (!piece.empty()) start_piece(piece);
    }
    if (music_state.music == nullptr) return;
    // A piece started just above while the game is paused is paused in the same call.
    if (paused && !Mix_PausedMusic()) Mix_PauseMusic();
    if (!paused && Mix_PausedMusic()) Mix_ResumeMusic();
}

int music_mix_volume(int volume) { return effects_mix_volume(volume); }  // the same curve

void music_apply_volume() {
    if (!audio_available) return;
    Mix_VolumeMusic(options.mute ? 0 : music_mix_volume(options.music_volume));
}

void music_release() {
    if (audio_available) free_piece();
    music_state.music = nullptr;
    music_state.playing.clear();
    music_state.fading = false;
}

void music_reset() {
    // Released first, as a fresh state would lose the pointer to the loaded piece.
    music_release();
    music_state = MusicState{};
}
