#include "shell/video.h"

#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/globals.h"

bool audio_available = false;

namespace {
bool quit_registered = false;
bool audio_warned = false;
bool set_render_driver = false;
bool set_framebuffer_accel = false;

// The game enlarges the picture itself, so a window needs no scaling from
// SDL: its software renderer is far cheaper than a software-emulated GPU.
// Full screen must be scaled to the desktop, so it gets SDL's default back.
void choose_renderer(bool fullscreen_flag) {
    if (!fullscreen_flag) {
        if (std::getenv("SDL_RENDER_DRIVER") == nullptr) {
            setenv("SDL_RENDER_DRIVER", "software", 1);
            set_render_driver = true;
        }
        if (std::getenv("SDL_FRAMEBUFFER_ACCELERATION") == nullptr) {
            setenv("SDL_FRAMEBUFFER_ACCELERATION", "software", 1);
            set_framebuffer_accel = true;
        }
    } else {
        if (set_render_driver) unsetenv("SDL_RENDER_DRIVER");
        if (set_framebuffer_accel) unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
        set_render_driver = set_framebuffer_accel = false;
    }
}

SDL_Surface* set_mode(bool fullscreen_flag) {
    Uint32 flags = SDL_HWPALETTE | (fullscreen_flag ? SDL_FULLSCREEN : 0);
    return SDL_SetVideoMode(screen_width * scale_factor, screen_height * scale_factor, colour_depth,
                            flags);
}

void open_audio() {
    audio_available = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == 0) {
        audio_available = true;
        return;
    }
    if (!audio_warned) {
        std::fprintf(stderr, "vexorb: no audio device (%s); playing without sound\n", SDL_GetError());
        audio_warned = true;
    }
}
}  // namespace

SDL_Surface* video_init(bool fullscreen_flag) {
    choose_renderer(fullscreen_flag);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) return nullptr;
    if (!quit_registered) {
        std::atexit(SDL_Quit);
        quit_registered = true;
    }
    SDL_WM_SetCaption("Dudev Vexorb 2 v1.5", nullptr);
    SDL_ShowCursor(SDL_DISABLE);
    SDL_Surface* window = set_mode(fullscreen_flag);
    if (window == nullptr && fullscreen_flag) {
        std::fprintf(stderr, "vexorb: full screen unavailable (%s); using a window\n", SDL_GetError());
        fullscreen = false;
        window = set_mode(false);
    }
    screen_surface = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_width, screen_height, colour_depth,
                                          0, 0, 0, 0);
    // A display switching modes may need a moment; a window shows at once.
    if (fullscreen_flag && fullscreen) SDL_Delay(200);
    open_audio();
    return window;
}

void video_shutdown() {
    if (screen_surface != nullptr) SDL_FreeSurface(screen_surface);
    screen_surface = nullptr;
    if (audio_available) Mix_CloseAudio();
    audio_available = false;
    SDL_Quit();
}

void enlarge_surface(SDL_Surface* src, SDL_Surface* dst, int scale) {
    if (src == nullptr || dst == nullptr || scale < 1) return;
    SDL_Surface* from = src;
    SDL_Surface* converted = nullptr;
    if (src->format->BytesPerPixel != 4 || dst->format->BytesPerPixel != 4 ||
        src->format->Rmask != dst->format->Rmask || src->format->Gmask != dst->format->Gmask ||
        src->format->Bmask != dst->format->Bmask) {
        converted = SDL_ConvertSurface(src, dst->format, SDL_SWSURFACE);
        if (converted == nullptr || converted->format->BytesPerPixel != 4) {
            if (converted != nullptr) SDL_FreeSurface(converted);
            return;
        }
        from = converted;
    }
    int w = from->w;
    int h = from->h;
    if (w * scale > dst->w) w = dst->w / scale;
    if (h * scale > dst->h) h = dst->h / scale;
    if (SDL_MUSTLOCK(dst)) SDL_LockSurface(dst);
    for (int y = 0; y < h; y++) {
        const Uint32* in = (const Uint32*)((const Uint8*)from->pixels + y * from->pitch);
        Uint32* out = (Uint32*)((Uint8*)dst->pixels + y * scale * dst->pitch);
        for (int x = 0; x < w; x++) {
            Uint32 p = in[x];
            for (int k = 0; k < scale; k++) out[x * scale + k] = p;
        }
        for (int r = 1; r < scale; r++)
            std::memcpy((Uint8*)out + r * dst->pitch, out, (size_t)w * scale * 4);
    }
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
    if (converted != nullptr) SDL_FreeSurface(converted);
}
