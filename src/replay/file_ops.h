// SPDX-License-Identifier: GPL-3.0-or-later
// File moves behind the best times and the renaming of replays. Both are
// careful never to lose a file the player already has.
#pragma once

// Byte copy of source over destination, replaced in one step: the copy is
// written to destination + ".tmp" (which the browser never lists), checked,
// and then renamed over the old file. On any failure the temporary file is
// removed and the destination keeps what it had.
bool copy_file(const char* source, const char* destination);

// Gives the file from the name to, but never over an existing file: when to
// exists, or anything goes wrong, nothing on disk changes.
bool rename_no_replace(const char* from, const char* to);
