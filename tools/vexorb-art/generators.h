// SPDX-License-Identifier: GPL-3.0-or-later
// The procedural parts of the sheet: fire, smoke, bursts, backgrounds, the
// ball and its contact shapes, energy beams and the patrol-tank barrels.
#pragma once

#include "palette.h"
#include "sheet.h"

void generate_effects(SheetPair& sheets, const Palette& palette);
void generate_backdrops(SheetPair& sheets, const Palette& palette);
void generate_shapes(SheetPair& sheets, const Palette& palette);
