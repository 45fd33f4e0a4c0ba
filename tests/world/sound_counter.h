// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the mixer on the dummy audio device and gives out long silent
// chunks, so a test can count how often the map started a sound.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <stdlib.h>

#include <vector>

struct SoundCounter {
    bool open = false;
    std::vector<Uint8> silence;
    std::vector<Mix_Chunk*> chunks;

    SoundCounter() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 512) != 0) return;
        Mix_AllocateChannels(32);
        // Ten seconds: nothing finishes while a test runs.
        silence.assign(22050 * 2 * 10, 0);
        open = true;
    }
    ~SoundCounter() {
        if (!open) return;
        Mix_HaltChannel(-1);
        for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Chunk* chunk() {
        Mix_Chunk* c = Mix_QuickLoad_RAW(silence.data(), (Uint32)silence.size());
        chunks.push_back(c);
        return c;
    }
    // Channels now playing this chunk.
    int playing(Mix_Chunk* c) const {
        int n = 0;
        for (int ch = 0; ch < 32; ch++)
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == c) n++;
        return n;
    }
};
