// SPDX-License-Identifier: GPL-3.0-or-later
// Fixture: a high layer reaching down, which is allowed.
#pragma once
#include "util/list.h"
