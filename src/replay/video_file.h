// SPDX-License-Identifier: GPL-3.0-or-later
// Where the game puts the films a player exports: videos/NAME.webp in the
// game folder, never over a file that is already there.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// "replays/fast.rpl" -> "fast": the name a film of that replay is given.
std::string video_base_name(const std::string& replay_path);

// Writes bytes as folder/NAME.ENDING, or NAME-2.ENDING, NAME-3.ENDING, ...
// when that is taken, making the folder when it is missing. The whole file
// is written and flushed under a temporary name first and then linked into
// place, so a name is never replaced and never holds half a file. The path
// written, or "" and a reason.
std::string save_video(const std::string& folder, const std::string& name, const std::string& ending,
                       const std::vector<uint8_t>& bytes, std::string& reason);
