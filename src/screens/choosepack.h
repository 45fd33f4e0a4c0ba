// The level packs found in "maps/" for the pack screen.
#pragma once

#include "util/list.h"

extern List<char> pack_list;  // file names without the folder, sorted
extern int pack_selected;
