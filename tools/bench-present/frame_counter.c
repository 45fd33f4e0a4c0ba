// SPDX-License-Identifier: GPL-3.0-or-later
/* Preloaded into a game under measurement: counts the frames it sends to
 * the window into a shared file, and notes the wall-clock time of the first
 * frame that is not all black. Frames go out through SDL 1.2 (SDL_Flip,
 * SDL_UpdateRect, SDL_UpdateRects: luola, and Vexorb 2 on its way through
 * SDL) or straight from the SDL 2 window's pixels
 * (SDL_UpdateWindowSurfaceRects: Vexorb 2 under sdl12-compat). */
#define _GNU_SOURCE
#include <SDL/SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

struct counts {
    volatile uint64_t frames;
    volatile uint64_t first_lit_ns; /* CLOCK_REALTIME; 0 until seen */
};

static struct counts* shared(void) {
    static struct counts* c;
    if (c != NULL) return c;
    const char* path = getenv("FRAME_COUNTER_FILE");
    int fd = path ? open(path, O_RDWR) : -1;
    if (fd < 0) return NULL;
    void* p = mmap(NULL, sizeof(struct counts), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p != MAP_FAILED) c = (struct counts*)p;
    return c;
}

static int lit_pixels(const void* pixels, int w, int h, int pitch, int bpp) {
    if (pixels == NULL) return 0;
    for (int y = 0; y < h; y++) {
        const uint8_t* row = (const uint8_t*)pixels + (size_t)y * pitch;
        for (int i = 0; i < w * bpp; i++)
            if (row[i] != 0 && (bpp != 4 || (i & 3) != 3)) return 1;
    }
    return 0;
}

static int lit(SDL_Surface* s) {
    return s != NULL && lit_pixels(s->pixels, s->w, s->h, s->pitch, s->format->BytesPerPixel);
}

/* Calls nested inside another counted call (SDL_Flip may update through
 * SDL_UpdateRects) are one frame. */
static __thread int depth;

static void shown_if(SDL_Surface* s, int (*is_lit)(void*), void* what) {
    struct counts* c = shared();
    if (c == NULL || depth > 1) return;
    c->frames++;
    if (c->first_lit_ns == 0 && (s != NULL ? lit(s) : is_lit(what))) {
        struct timespec t;
        clock_gettime(CLOCK_REALTIME, &t);
        c->first_lit_ns = (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
    }
}

static void shown(SDL_Surface* s) { shown_if(s, NULL, NULL); }

/* SDL 2's surface as its stable interface lays it out. */
struct sdl2_format { uint32_t format; void* palette; uint8_t bits, bytes; };
struct sdl2_surface { uint32_t flags; struct sdl2_format* format; int w, h, pitch; void* pixels; };

static void* sdl2(const char* name) {
    void* lib = dlopen("libSDL2-2.0.so.0", RTLD_LAZY | RTLD_NOLOAD);
    return lib ? dlsym(lib, name) : NULL;
}

static int window_lit(void* window) {
    static struct sdl2_surface* (*get)(void*);
    if (!get) get = (struct sdl2_surface* (*)(void*))sdl2("SDL_GetWindowSurface");
    struct sdl2_surface* s = get ? get(window) : NULL;
    return s != NULL && lit_pixels(s->pixels, s->w, s->h, s->pitch, s->format->bytes);
}

int SDL_UpdateWindowSurfaceRects(void* window, const void* rects, int n) {
    static int (*real)(void*, const void*, int);
    if (!real) real = (int (*)(void*, const void*, int))sdl2("SDL_UpdateWindowSurfaceRects");
    depth++;
    shown_if(NULL, window_lit, window);
    int r = real ? real(window, rects, n) : -1;
    depth--;
    return r;
}

int SDL_Flip(SDL_Surface* s) {
    static int (*real)(SDL_Surface*);
    if (!real) real = (int (*)(SDL_Surface*))dlsym(RTLD_NEXT, "SDL_Flip");
    depth++;
    shown(s);
    int r = real(s);
    depth--;
    return r;
}

void SDL_UpdateRect(SDL_Surface* s, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    static void (*real)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32);
    if (!real) real = (void (*)(SDL_Surface*, Sint32, Sint32, Uint32, Uint32))dlsym(RTLD_NEXT, "SDL_UpdateRect");
    depth++;
    shown(s);
    real(s, x, y, w, h);
    depth--;
}

void SDL_UpdateRects(SDL_Surface* s, int n, SDL_Rect* rects) {
    static void (*real)(SDL_Surface*, int, SDL_Rect*);
    if (!real) real = (void (*)(SDL_Surface*, int, SDL_Rect*))dlsym(RTLD_NEXT, "SDL_UpdateRects");
    depth++;
    shown(s);
    real(s, n, rects);
    depth--;
}
