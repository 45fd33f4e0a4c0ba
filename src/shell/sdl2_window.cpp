// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/sdl2_window.h"

#include <dlfcn.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
// The start of SDL 2's surface and pixel format as its stable interface
// lays them out (they differ from SDL 1.2's structures of the same names).
struct Sdl2Format {
    // SDL 2 owns these structures and the code only reads them through pointers, so the leading
    // fields are enough, but their order and sizes must match SDL 2's exactly.
    Uint32 format;
    void* palette;
    Uint8 bits_per_pixel;
    Uint8 bytes_per_pixel;
    Uint8 padding[2];
    Uint32 rmask, gmask, bmask, amask;
};
struct Sdl2Surface {
    Uint32 flags;
    Sdl2Format* format;
    int w, h;
    int pitch;
    void* pixels;
};
struct Sdl2Rect {
    int x, y, w, h;
};
// Never defined here: windows and renderers are only passed back to SDL 2 as pointers.
struct Sdl2Window;
struct Sdl2Renderer;
// Unlike the surface, this one is filled in by SDL 2 in our memory, so it must have its full size
// or the call would write past its end.
struct Sdl2RendererInfo {
    const char* name;
    Uint32 flags;
    Uint32 num_texture_formats;
    Uint32 texture_formats[16];
    int max_texture_width;
    int max_texture_height;
};

// The SDL 2 functions in use. ok tells that every one but get_borders was found, so code that has
// seen it true may call those without testing each pointer.
struct Calls {
    Sdl2Window* (*get_window)() = nullptr;
    Sdl2Surface* (*get_surface)(Sdl2Window*) = nullptr;
    int (*update_rects)(Sdl2Window*, const Sdl2Rect*, int) = nullptr;
    void (*set_size)(Sdl2Window*, int, int) = nullptr;
    void (*set_position)(Sdl2Window*, int, int) = nullptr;
    void (*get_position)(Sdl2Window*, int*, int*) = nullptr;
    int (*get_borders)(Sdl2Window*, int*, int*, int*, int*) = nullptr;  // optional
    Sdl2Renderer* (*get_renderer)(Sdl2Window*) = nullptr;
    int (*renderer_info)(Sdl2Renderer*, Sdl2RendererInfo*) = nullptr;
    bool ok = false;
};

// Takes the function type from the pointer being filled; a name the library lacks leaves it null.
template <typename F>
void find(void* lib, const char* name, F& f) {
    f = (F)dlsym(lib, name);
}

// Looked up once, in the SDL 2 library sdl12-compat itself opened (never a
// second copy of it).
const Calls& calls() {
    // Run at the first call, and its result, found or not, is kept for the rest of the program.
    static Calls c = [] {
        Calls found;
        found.get_window = (Sdl2Window * (*)()) dlsym(RTLD_DEFAULT, "SDL12COMPAT_GetWindow");
        void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
        // Only sdl12-compat offers the window getter, so its absence means a classic SDL 1.2.
        if (found.get_window == nullptr || sdl2 == nullptr) return Calls{};
        find(sdl2, "SDL_GetWindowSurface", found.get_surface);
        // Looked up in the whole program first, so that a measuring library
        // preloaded in front of SDL sees every frame sent.
        found.update_rects = (int (*)(Sdl2Window*, const Sdl2Rect*, int))dlsym(RTLD_DEFAULT, "SDL_UpdateWindowSurfaceRects");
        if (found.update_rects == nullptr) find(sdl2, "SDL_UpdateWindowSurfaceRects", found.update_rects);
        find(sdl2, "SDL_SetWindowSize", found.set_size);
        find(sdl2, "SDL_SetWindowPosition", found.set_position);
        find(sdl2, "SDL_GetWindowPosition", found.get_position);
        find(sdl2, "SDL_GetWindowBordersSize", found.get_borders);
        find(sdl2, "SDL_GetRenderer", found.get_renderer);
        find(sdl2, "SDL_GetRendererInfo", found.renderer_info);
        found.ok = found.get_surface && found.update_rects && found.set_size && found.set_position &&
                   found.get_position && found.get_renderer && found.renderer_info;
        // All or nothing: if one needed function is missing, the rest are dropped too.
        return found.ok ? found : Calls{};
    }();
    return c;
}

// Every window function below starts here. Null covers both missing SDL 2 functions and no window
// yet, so a window in hand also means the calls can be made.
Sdl2Window* current_window() { return calls().ok ? calls().get_window() : nullptr; }

// Only SDL 2's software renderer draws into the window's own pixels; any
// other renderer (a player's SDL_RENDER_DRIVER) owns the window.
bool software_renderer(Sdl2Window* w) {
    Sdl2Renderer* r = calls().get_renderer(w);
    if (r == nullptr) return false;
    Sdl2RendererInfo info;
    std::memset(&info, 0, sizeof info);
    return calls().renderer_info(r, &info) == 0 && info.name != nullptr && std::strcmp(info.name, "software") == 0;
}
}  // namespace

// The renderer is tested before the surface is asked for, so a window that another renderer owns
// is left alone. SDL 2 replaces the surface when the window changes size, so the pointer must be
// fetched anew after a resize.
bool window_pixels(WindowPixels& out, Uint32 rmask, Uint32 gmask, Uint32 bmask) {
    Sdl2Window* w = current_window();
    if (w == nullptr || !software_renderer(w)) return false;
    Sdl2Surface* s = calls().get_surface(w);
    if (s == nullptr || s->pixels == nullptr || s->format == nullptr) return false;
    const Sdl2Format* f = s->format;
    // With the same masks and four bytes a pixel, the picture's values can be stored as they are,
    // without conversion.
    if (f->bytes_per_pixel != 4 || f->rmask != rmask || f->gmask != gmask || f->bmask != bmask) return false;
    out.pixels = (Uint32*)s->pixels;
    out.pitch = s->pitch;
    out.w = s->w;
    out.h = s->h;
    return true;
}

void window_pixels_send(int x, int y, int w, int h) {
    Sdl2Window* win = current_window();
    if (win == nullptr) return;
    Sdl2Rect r = {x, y, w, h};
    calls().update_rects(win, &r, 1);
}

bool window_resize(int w, int h) {
    Sdl2Window* win = current_window();
    if (win == nullptr) return false;
    calls().set_size(win, w, h);
    // SDL 2's call returns nothing, so true means the size was asked for, not that the window
    // manager granted it.
    return true;
}

bool window_position(int& x, int& y) {
    Sdl2Window* win = current_window();
    if (win == nullptr) return false;
    calls().get_position(win, &x, &y);
    return true;
}

bool window_frame_top_left(int& top, int& left) {
    top = left = 0;
    Sdl2Window* win = current_window();
    if (win == nullptr || calls().get_borders == nullptr) return false;
    int bottom = 0, right = 0;
    if (calls().get_borders(win, &top, &left, &bottom, &right) != 0) {
        // The failed call may have filled in some values, so both go back to 0 as promised.
        top = left = 0;
        return false;
    }
    return true;
}

bool window_move(int x, int y) {
    Sdl2Window* win = current_window();
    if (win == nullptr) return false;
    calls().set_position(win, x, y);
    return true;
}

namespace {
struct XDisplay;
using DisplayName = char* (*)(XDisplay*);
// Kept outside the handler because Xlib passes it nothing but the display.
DisplayName display_name = nullptr;

// Xlib calls this when the connection is gone. It must not return, since Xlib would then end the
// program through exit itself.
int display_lost(XDisplay* display) {
    const char* name = display != nullptr && display_name != nullptr ? display_name(display) : nullptr;
    std::fprintf(stderr, "vexorb: lost the display %s; quitting\n", name != nullptr ? name : "");
    // _exit skips the usual flush of open streams, so it is done here for all of them.
    std::fflush(nullptr);
    _exit(1);
}
}  // namespace

void quit_when_display_lost() {
    using Handler = int (*)(XDisplay*);
    // Both functions are looked up by name, so the game needs neither Xlib's headers nor a link to
    // it.
    auto set_handler = (Handler(*)(Handler))dlsym(RTLD_DEFAULT, "XSetIOErrorHandler");
    display_name = (DisplayName)dlsym(RTLD_DEFAULT, "XDisplayString");
    // Installed last, when display_name is already filled in for the handler to use.
    if (set_handler != nullptr) set_handler(display_lost);
}
