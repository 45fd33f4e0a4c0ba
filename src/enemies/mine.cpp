// SPDX-License-Identifier: GPL-3.0-or-later
// Mines: a weapon that never fires; it is seen through its grid tile.
#include "enemies/enemy.h"

bool Enemy::mine_cycle() { return state != -1; }
