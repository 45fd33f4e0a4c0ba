// SPDX-License-Identifier: GPL-3.0-or-later
// The replay tool's three commands. Each prints one line naming the file
// and the reason on stderr when it cannot do its work, and returns the exit
// status: 0 done, 1 failed.
#pragma once

#include <string>

#include "replay/replay_export.h"

// game_dir holds graphics/, sound/, maps/ and proofs/par.txt.
int replay_info(const std::string& path, const std::string& game_dir);
// Fingerprints of a replay live beside it: NAME.rpl and NAME.fingerprints.
constexpr const char* FINGERPRINTS_SUFFIX = ".fingerprints";
// With fingerprints_path empty, the fingerprints beside the replay, if any.
int replay_verify(const std::string& path, const std::string& game_dir,
                  const std::string& fingerprints_path = "");
// Writes the fingerprints of a replay that verifies to out.
int replay_fingerprint(const std::string& path, const std::string& out, const std::string& game_dir);
int replay_frames(const std::string& path, const std::string& out_dir, int every, const std::string& game_dir);
// out must be an absolute path (the tool enters game_dir).
int replay_video(const std::string& path, const std::string& out, const ExportSettings& settings,
                 const std::string& game_dir);

// Whether the game folder's player draws the catch hint (its options.cfg;
// on by default), as pictures and films of the current folder show it.
bool catch_hint_of_this_folder();

// The par time of a map and ship from game_dir/proofs/par.txt
// ("<map-file> <ship> <frames>" per line): its frames, or -1 without a line.
int par_frames(const std::string& game_dir, const std::string& map_file, int ship);
