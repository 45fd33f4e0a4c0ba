/*
 * Reads and sets the desktop position of the SDL 2 window beneath sdl12-compat. The library
 * functions are looked up once into a shared table; both public functions first ask for the
 * current window and call through the table only when there is one.
 */
#include "shell/window_place.h"

#include <dlfcn.h>

namespace {
struct Sdl2Window;
using GetWindow = Sdl2Window* (*)();
using SetPosition = void (*)(Sdl2Window*, int, int);
using GetPosition = void (*)(Sdl2Window*, int*, int*);

struct Calls {
    GetWindow get_window = nullptr;
    SetPosition set_position = nullptr;
    GetPosition get_position = nullptr;
};

// Looked up once in the libraries already loaded: the SDL 2 library that
// sdl12-compat itself opened, never a second copy.
const Calls& calls() {
    static Calls c = [] {
        Calls found;
        found.get_window = (GetWindow)dlsym(RTLD_DEFAULT, "SDL12COMPAT_GetWindow");
        void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
        // All or nothing: an empty table leaves get_window null, so current_window returns null
        // and the callers stop before using the other two pointers.
        if (found.get_window == nullptr || sdl2 == nullptr) return Calls{};
        found.set_position = (SetPosition)dlsym(sdl2, "SDL_SetWindowPosition");
        found.get_position = (GetPosition)dlsym(sdl2, "SDL_GetWindowPosition");
        if (found.set_position == nullptr || found.get_position == nullptr) return Calls{};
        return found;
    }();
    return c;
}

// Asked afresh on each call, since the window may change while the table stays.
Sdl2Window* current_window() {
    const Calls& c = calls();
    return c.get_window != nullptr ? c.get_window() : nullptr;
}
}  // namespace

bool window_position(int& x, int& y) {
    Sdl2Window* w = current_window();
    if (w == nullptr) return false;
    calls().get_position(w, &x, &y);
    return true;
}

bool window_move(int x, int y) {
    Sdl2Window* w = current_window();
    if (w == nullptr) return false;
    calls().set_position(w, x, y);
    return true;
}
