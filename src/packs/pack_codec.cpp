// SPDX-License-Identifier: GPL-3.0-or-later
#include "packs/pack_codec.h"

#include <cerrno>
#include <cstring>

#include "packs/pack.h"
#include "packs/pack_files.h"
#include "util/regular_file.h"

// Converts level packs between plain text and their letter form, in memory and from file to file.
// Both directions pick the offset from the byte's position modulo 16, so they must use the same
// table, and changing it makes existing packs unreadable. pack_encode strips notes and comments
// before it encodes, so decoding its output does not bring them back. The file functions check the
// content before they write.
const unsigned char pack_key[16] = {0x3A, 0x7C, 0x15, 0xE2, 0x48, 0x9B, 0x06, 0xD1,
                                    0x6F, 0x23, 0xB8, 0x54, 0xC7, 0x0E, 0x91, 0x2D};

std::string pack_encode_bytes(const std::string& plain) {
    std::string packed;
    packed.reserve(plain.size() * 2);
    for (size_t i = 0; i < plain.size(); i++) {
        // The sum wraps at 256 to stay one byte. An "A" (0x41) at position 0 plus 0x3A is 0x7B,
        // written as "H" for 7 and "L" for 11.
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
    // errno is saved first because building the message could change it. For the same reason fail
    // has to be called right after the file operation that failed.
    int err = errno;
    if (failure != nullptr)
        *failure = std::string("cannot ") + what + " " + path + ": " + file_error_text(err);
    return false;
}

bool refuse(std::string* failure, const std::string& why) {
    if (failure != nullptr) *failure = why;
    return false;
}
}  // namespace

bool pack_decode(const char* packed_path, const char* plain_path, std::string* failure) {
    std::string packed;
    if (!read_file_bytes(packed_path, packed)) return fail(failure, "read", packed_path);
    std::string plain = pack_decode_bytes(packed);
    // What the game would refuse is no pack: nothing is written.
    if (!pack_text_has_levels(plain))
        return refuse(failure, std::string(packed_path) + ": not a level pack (no complete level in it)");
    if (!write_file_bytes(plain_path, plain)) return fail(failure, "write", plain_path);
    return true;
}

bool pack_encode(const char* plain_path, const char* packed_path, std::string* failure) {
    std::string plain;
    if (!read_file_bytes(plain_path, plain)) return fail(failure, "read", plain_path);
    // The notes on which ship cannot win a level and on par, and the
    // comments, are for the tools and the people, not the game.
    std::string game_text = pack_source_game_text(plain);
    // Checked on the stripped text, which is what gets packed. Level numbers start at 1, so 0 can
    // mean that no fuel is too high.
    int fuel = 0;
    if (int level = pack_text_fuel_too_high(game_text, fuel))
        return refuse(failure, std::string(plain_path) + ": level " + std::to_string(level) + ": fuel " +
                                   std::to_string(fuel) + " is more than " + std::to_string(PACK_FUEL_MAX) +
                                   ", the most a replay can hold");
    if (!write_file_bytes(packed_path, pack_encode_bytes(game_text)))
        return fail(failure, "write", packed_path);
    return true;
}

namespace {
std::string first_word(const std::string& text) {
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos) return "";
    // A "#" ends the word too, so "par#note" still counts as a par note, while "party" does not.
    // Without a delimiter the count is huge and substr stops at the end of the text.
    return text.substr(start, text.find_first_of(" \t#\r\n", start) - start);
}
}  // namespace

bool pack_unwinnable_line(const std::string& text) { return first_word(text) == PACK_UNWINNABLE; }

bool pack_par_line(const std::string& text) { return first_word(text) == PACK_PAR; }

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
        // The line keeps its line end, so a note goes out whole and leaves no empty line behind. A
        // last line without a line end is handled alike.
        std::string line = text.substr(start, next - start);
        if (!pack_unwinnable_line(line) && !pack_par_line(line) && !pack_comment_line(line)) out += line;
        start = next;
    }
    return out;
}
