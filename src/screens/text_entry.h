// SPDX-License-Identifier: GPL-3.0-or-later
// The one-line editor behind the level-code and replay-name entry.
#pragma once

#include <SDL/SDL.h>

#include <string>

constexpr int TEXT_BUFFER_SIZE = 80;  // 79 characters and the terminator
constexpr int TEXT_MODE_LEVEL_CODE = 0;
constexpr int TEXT_MODE_REPLAY_NAME = 1;

struct TextEntryState {
    char text_buffer[TEXT_BUFFER_SIZE] = {};
    int text_length = 0;
};
extern TextEntryState text_entry;

inline char (&text_buffer)[TEXT_BUFFER_SIZE] = text_entry.text_buffer;
inline int& text_length = text_entry.text_length;

// Starts the editor with name, cut to the 79 characters the buffer holds.
void text_entry_start(const char* name);

// 6 for a level code, 32 for a file name.
int text_entry_max_length(int mode);
bool text_entry_accepts(int mode, int code);

// Every accepted key pressed in this step, in key-code order, then
// Backspace. At the limit a new character replaces the last one.
void text_entry_keys(int mode, const Uint8* keys);

// The typed name with the ".rpl" ending: the three characters after the
// first '.' become "rpl" and the name ends there; without a '.' it is added.
std::string replay_name_with_suffix(const char* text);

// The level whose code is text (the last of several matches), or 0 when no
// level but maybe the first has it.
int level_for_code(const char* text);
