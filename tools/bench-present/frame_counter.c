/* Preloaded into a game under measurement: counts the frames it sends to
 * the window (SDL_Flip, SDL_UpdateRect, SDL_UpdateRects) into a shared
 * file, and notes the wall-clock time of the first frame that is not all
 * black. Both games present through SDL 1.2, so both are counted alike. */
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

static int lit(SDL_Surface* s) {
    if (s == NULL || s->pixels == NULL) return 0;
    int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; y++) {
        const uint8_t* row = (const uint8_t*)s->pixels + (size_t)y * s->pitch;
        for (int i = 0; i < s->w * bpp; i++)
            if (row[i] != 0 && (bpp != 4 || (i & 3) != 3)) return 1;
    }
    return 0;
}

/* Calls nested inside another counted call (SDL_Flip may update through
 * SDL_UpdateRects) are one frame. */
static __thread int depth;

static void shown(SDL_Surface* s) {
    struct counts* c = shared();
    if (c == NULL || depth > 1) return;
    c->frames++;
    if (c->first_lit_ns == 0 && lit(s)) {
        struct timespec t;
        clock_gettime(CLOCK_REALTIME, &t);
        c->first_lit_ns = (uint64_t)t.tv_sec * 1000000000u + (uint64_t)t.tv_nsec;
    }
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
