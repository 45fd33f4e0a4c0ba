// SPDX-License-Identifier: GPL-3.0-or-later
// The music: one piece at a time on the mixer's music channel, by name
// ("title", "outer", ...: music/NAME.ogg). The screens say once a step
// which piece they want; a different one fades the playing piece out
// first and then starts from its beginning. A piece that cannot be loaded
// is reported once and left silent. The Game never hears of any of it.
#pragma once

#include <SDL/SDL_mixer.h>

#include <set>
#include <string>

struct MusicState {
    std::string asked;    // the piece wanted in the last step ("" none)
    std::string playing;  // the piece loaded (or failed to load), "" none
    Mix_Music* music = nullptr;
    bool fading = false;             // fading out, to make way for another piece
    std::set<std::string> reported;  // pieces whose fault was told on stderr
};
extern MusicState music_state;

// How long the playing piece takes to fade when another is wanted.
constexpr int MUSIC_FADE_MS = 700;

// The file of a piece.
std::string music_path(const std::string& piece);

// Once a step: the piece the screen wants ("" for none) and whether the
// game it belongs to is paused (the music pauses with it).
void music_want(const std::string& piece, bool paused);

// The mixer's music volume (0..MIX_MAX_VOLUME) for a music volume of
// 0..10: full at 10, about 3 dB less a step, silent at 0.
int music_mix_volume(int volume);

// Puts options.music_volume and options.mute into effect.
void music_apply_volume();

// Stops and frees the piece, before the audio device closes; the next
// step starts the wanted piece again once the device is back.
void music_release();

// music_release, and back to the start values.
void music_reset();
