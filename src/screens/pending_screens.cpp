// Screens that are not built yet. Each one draws nothing and stays where it
// is; its real version replaces the stub here.
#include "screens/screens.h"

// The instruction pages are not built yet: they draw nothing and stay.
bool screen_instructions(SDL_Surface*, int, int, const Uint8*) { return true; }
// Text entry is not built yet: it draws nothing and stays.
bool screen_entertext(SDL_Surface*, int, int, const Uint8*) { return true; }
// The replay browser is not built yet: it draws nothing and stays.
bool screen_replaybrowser(SDL_Surface*, int, int, const Uint8*) { return true; }
// The replay viewer is not built yet: it draws nothing and stays.
bool screen_replay(SDL_Surface*, int, int, const Uint8*) { return true; }
// The game-over screen is not built yet: it draws nothing and stays.
bool screen_gameover(SDL_Surface*, int, int, const Uint8*) { return true; }
// The end-of-pack screen is not built yet: it draws nothing and stays.
bool screen_endofpack(SDL_Surface*, int, int, const Uint8*) { return true; }
// Key redefinition is not built yet: it draws nothing and stays.
bool screen_redefinekeys(SDL_Surface*, int, int, const Uint8*) { return true; }
// The level-completed screen is not built yet: it draws nothing and stays.
bool screen_levelcompleted(SDL_Surface*, int, int, const Uint8*) { return true; }
