// SPDX-License-Identifier: GPL-3.0-or-later
// "vexorb-pilot novice PACK [LEVEL] [--ship N] [--seeds K] [--routes DIR]
// [--game DIR]": the novice's table of a pack's levels.
#pragma once

// argv[1] is "novice". The exit status of the command.
int novice_main(int argc, char** argv);
