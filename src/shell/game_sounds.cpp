#include "shell/game_sounds.h"

#include "shell/globals.h"

// Until the level-play code exists there is never a current Game to serve.
void game_sounds_released() {}
void game_sounds_restored() {}
