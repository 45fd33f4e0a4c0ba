// SPDX-License-Identifier: GPL-3.0-or-later
// The scrambled letter form of level packs: every plain byte becomes two
// capital letters "A".."P" (high and low nibble) after a position-dependent
// offset is added.
#pragma once

#include <string>

// One offset per byte position modulo 16, shared by the game and the pack tool.
extern const unsigned char pack_key[16];

std::string pack_encode_bytes(const std::string& plain);
// A lone last letter is dropped. Letters outside "A".."P" are not rejected;
// they decode to something meaningless.
std::string pack_decode_bytes(const std::string& packed);

// "unwinnable-with SHIP # reason" notes of a pack source are for the tools;
// the encoder leaves them out.
constexpr const char* PACK_UNWINNABLE = "unwinnable-with";
// Whether a line (leading blanks allowed) is such a note.
bool pack_unwinnable_line(const std::string& text);
// Whether a line is a comment: its first character after blanks is '#'. A
// pack source tells in comments what its levels teach; the game never sees
// them.
bool pack_comment_line(const std::string& text);
// "par SHIP M:SS" notes set a level's par time for a ship in place of the
// one worked out from its recorded win; they too are left out.
constexpr const char* PACK_PAR = "par";
bool pack_par_line(const std::string& text);
// The text the game reads: the pack text without its notes and comments.
std::string pack_source_game_text(const std::string& text);

// File versions for the pack tool. On failure they return false and, when
// failure is given, store a one-line reason naming the file there
// ("cannot read maps/x.txt: No such file or directory"). The output file is
// only created once the input has been read completely.
bool pack_decode(const char* packed_path, const char* plain_path, std::string* failure = nullptr);
// pack_encode leaves out the "unwinnable-with" and "par" notes and the
// comments of a pack source.
bool pack_encode(const char* plain_path, const char* packed_path, std::string* failure = nullptr);
