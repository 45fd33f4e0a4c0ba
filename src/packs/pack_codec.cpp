// SPDX-License-Identifier: GPL-3.0-or-later
#include "packs/pack_codec.h"

#include <cerrno>
#include <cstring>

#include "packs/pack_files.h"

const unsigned char pack_key[16] = {0x3A, 0x7C, 0x15, 0xE2, 0x48, 0x9B, 0x06, 0xD1,
                                    0x6F, 0x23, 0xB8, 0x54, 0xC7, 0x0E, 0x91, 0x2D};

std::string pack_encode_bytes(const std::string& plain) {
    std::string packed;
    packed.reserve(plain.size() * 2);
    for (size_t i = 0; i < plain.size(); i++) {
        int v = ((unsigned char)plain[i] + pack_key[i % 16]) & 0xFF;
        packed += (char)('A' + (v >> 4));
        packed += (char)('A' + (v & 15));
    }
    return packed;
}

std::string pack_decode_bytes(const std::string& packed) {
    std::string plain;
    plain.reserve(packed.size() / 2);
    for (size_t i = 0; i + 1 < packed.size(); i += 2) {
        int c1 = (unsigned char)packed[i];
        int c2 = (unsigned char)packed[i + 1];
        // 1105 = 65 * 17 takes away both "A" offsets.
        plain += (char)((c1 * 16 + c2 - 1105 - pack_key[(i / 2) % 16]) & 0xFF);
    }
    return plain;
}

namespace {
bool fail(std::string* failure, const char* what, const char* path) {
    int err = errno;
    if (failure != nullptr) *failure = std::string("cannot ") + what + " " + path + ": " + std::strerror(err);
    return false;
}

bool convert(const char* in_path, const char* out_path, std::string* failure,
             std::string (*transform)(const std::string&)) {
    std::string input;
    if (!read_file_bytes(in_path, input)) return fail(failure, "read", in_path);
    if (!write_file_bytes(out_path, transform(input))) return fail(failure, "write", out_path);
    return true;
}
}  // namespace

bool pack_decode(const char* packed_path, const char* plain_path, std::string* failure) {
    return convert(packed_path, plain_path, failure, pack_decode_bytes);
}

bool pack_encode(const char* plain_path, const char* packed_path, std::string* failure) {
    // The notes on which ship cannot win a level, and the comments, are for
    // the tools and the people, not the game.
    return convert(plain_path, packed_path, failure,
                   [](const std::string& plain) { return pack_encode_bytes(pack_source_game_text(plain)); });
}

bool pack_unwinnable_line(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return false;
    std::string word = text.substr(start, text.find_first_of(" \t#", start) - start);
    return word == PACK_UNWINNABLE;
}

bool pack_comment_line(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    return start != std::string::npos && text[start] == '#';
}

std::string pack_source_game_text(const std::string& text) {
    std::string out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        size_t next = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, next - start);
        if (!pack_unwinnable_line(line) && !pack_comment_line(line)) out += line;
        start = next;
    }
    return out;
}
