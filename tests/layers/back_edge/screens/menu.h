// Fixture: a high layer reaching down, which is allowed.
#pragma once
#include "util/list.h"
