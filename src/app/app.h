// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs the whole game with its command line (app/game_arguments.h); the
// process exit status.
int vexorb_main(int argc, char** argv);

// Forgets the frame last shown.
void app_reset();

// Drains every pending event of the running game: chords, gamepad, window
// events; sets quit on F12 or a window close. False when a display change
// failed.
bool app_handle_events(bool& quit);
