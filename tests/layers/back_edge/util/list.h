// Fixture: a low layer reaching up.
#pragma once
#include "screens/menu.h"
