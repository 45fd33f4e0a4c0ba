// SPDX-License-Identifier: GPL-3.0-or-later
// The current Game's sounds must be released while the audio device is
// closed for a display change and loaded again once it is open.
#pragma once

void game_sounds_released();
void game_sounds_restored();
