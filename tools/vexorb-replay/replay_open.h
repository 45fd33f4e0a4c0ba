// SPDX-License-Identifier: GPL-3.0-or-later
// Opening a replay for the replay tool: the game's own reader, with one
// plain reason for every file it cannot take.
#pragma once

#include <cstdio>
#include <string>

#include "replay/replay_check.h"
#include "replay/replay_file.h"

// The header read and checked, the file left at the first record. Null and
// a reason ("cannot open the file: ...", "too short ...", "not a replay ...",
// "refused: ...") when the file cannot be played.
FILE* replay_open_checked(const std::string& path, ReplayHeader& header, std::string& reason);
