// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/text_entry.h"

#include <cstring>

#include "packs/pack.h"
#include "shell/keys.h"

// Holds and edits the one line typed as a level code or a replay name. text_buffer and text_length
// are references into text_entry, so the edits all land in that shared state, with text_length as
// the index of the terminator. The mode decides which keys are taken and how long the text may
// grow.
TextEntryState text_entry;

void text_entry_start(const char* name) {
    size_t length = std::strlen(name);
    if (length > TEXT_BUFFER_SIZE - 1) length = TEXT_BUFFER_SIZE - 1;
    std::memcpy(text_buffer, name, length);
    text_buffer[length] = 0;
    text_length = (int)length;
}

int text_entry_max_length(int mode) { return mode == TEXT_MODE_LEVEL_CODE ? 6 : 32; }

bool text_entry_accepts(int mode, int code) {
    if (code >= 'a' && code <= 'z') return true;
    if (code >= '0' && code <= '9') return true;
    return mode == TEXT_MODE_REPLAY_NAME && code == '.';
}

void text_entry_keys(int mode, const Uint8* keys) {
    int max = text_entry_max_length(mode);
    for (int code = 0; code < 323; code++) {
        if (!text_entry_accepts(mode, code) || !key_pressed(keys, code)) continue;
        // A name taken over from the browser can be longer than the limit.
        if (text_length >= max) text_length = max - 1;
        // At a limit of 6 with 6 characters typed, the length has just dropped to 5, so this one
        // lands at index 5 and the length is 6 again.
        text_buffer[text_length++] = (char)code;
        text_buffer[text_length] = 0;
    }
    if (key_pressed(keys, SDLK_BACKSPACE) && text_length > 0) text_buffer[--text_length] = 0;
}

std::string replay_name_with_suffix(const char* text) {
    std::string name = text;
    size_t dot = name.find('.');
    if (dot == std::string::npos) return name + ".rpl";
    // "run.2.rpl" becomes "run.rpl".
    return name.substr(0, dot) + ".rpl";
}

int level_for_code(const char* text) {
    int found = 0;
    for (int i = 0; i < level_count; i++)
        if (level_code[i] == text) found = i;
    return found;
}
