// SPDX-License-Identifier: GPL-3.0-or-later
// Fixture: a low layer reaching up.
#pragma once
#include "screens/menu.h"
