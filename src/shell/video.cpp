// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/video.h"

#include <SDL/SDL_image.h>
#include <SDL/SDL_mixer.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "gfx/picture.h"
#include "shell/globals.h"
#include "shell/music.h"
#include "shell/options.h"
#include "shell/sdl2_window.h"

namespace {
// What the display and the sound device are doing.
struct VideoState {
    bool audio_available = false;
    bool quit_registered = false;
    bool audio_warned = false;
    VideoLayout layout;
    bool borders_dirty = true;
    int desktop_w_seen = 0;
    int desktop_h_seen = 0;
    // Every mode change happens in the running display once the desktop's
    // size is known: a restart of the display risks losing the window for good.
    bool changes_in_place = false;
    // True while the picture is written straight into the window's pixels.
    bool direct = false;
    // True while SDL 1.2's mode is only a token and the window beneath it
    // has been given the layout's size: sdl12-compat then keeps no copies
    // of the frame worth the name.
    bool small_mode = false;
};
VideoState video;
}  // namespace

bool& audio_available = video.audio_available;

namespace {
bool& quit_registered = video.quit_registered;
bool& audio_warned = video.audio_warned;
VideoLayout& layout = video.layout;
bool& borders_dirty = video.borders_dirty;
int& desktop_w_seen = video.desktop_w_seen;
int& desktop_h_seen = video.desktop_h_seen;
bool& changes_in_place = video.changes_in_place;
bool& direct = video.direct;
bool& small_mode = video.small_mode;

bool present_direct(SDL_Surface* picture, int first_row, int last_row, bool borders);
void enlarge_band(const SDL_Surface* picture, int first_row, int last_row, Uint8* dst, int dst_pitch, int dst_w,
                  int dst_h, int& x, int& y, int& w, int& h);
bool same_32bit_layout(const SDL_PixelFormat* a, const SDL_PixelFormat* b);

// Sets an SDL variable unless the player has set it.
void set_unless_given(const char* name, const char* value) {
    if (std::getenv(name) == nullptr) setenv(name, value, 1);
}

// The picture reaches SDL already enlarged to the size of the window or
// the desktop, so SDL never scales it: its software renderer does that 1:1
// copy far more cheaply than a software-emulated GPU, and should SDL ever
// scale after all, it scales by nearest pixels, never filtered. The player's
// own settings of these variables win.
void choose_renderer() {
    set_unless_given("SDL12COMPAT_SCALE_METHOD", "nearest");
    set_unless_given("SDL_RENDER_DRIVER", "software");
    set_unless_given("SDL_FRAMEBUFFER_ACCELERATION", "software");
}

// The desktop size, read before any video mode is set (0 x 0 when SDL does
// not know it).
// A window of the current layout centred on the desktop, its title bar on
// the screen even where the window is nearly as tall as the desktop.
void centre_window(int desktop_w, int desktop_h) {
    if (desktop_w <= 0 || desktop_h <= 0) return;
    int top = 0, left = 0;
    window_frame_top_left(top, left);
    int x = (desktop_w - layout.width) / 2;
    int y = (desktop_h - layout.height) / 2;
    if (x < left) x = left;
    if (y < top) y = top;
    window_move(x, y);
}

void desktop_size(int& w, int& h) {
    const SDL_VideoInfo* info = SDL_GetVideoInfo();
    w = info != nullptr ? info->current_w : 0;
    h = info != nullptr ? info->current_h : 0;
}

// sdl12-compat's own frame is never drawn while the game writes the
// window's pixels (its rare repaint of it is covered by the game's next
// whole frame), so it is kept tiny; 4:3 like the picture.
constexpr int TOKEN_WIDTH = 32;
constexpr int TOKEN_HEIGHT = 24;

bool direct_ready() {
    WindowPixels win;
    return window_pixels(win, 0xFF0000, 0xFF00, 0xFF) && win.w == layout.width && win.h == layout.height;
}

// A window is grown to the layout beneath the token mode; full screen is
// set at the desktop's size first (so the window covers the desktop even
// without a window manager) and then shrunk to the token in place, which
// leaves the full-screen window as it is.
SDL_Surface* set_small_mode(bool fullscreen_flag) {
    Uint32 flags = SDL_HWPALETTE | (fullscreen_flag ? SDL_FULLSCREEN : 0);
    SDL_Surface* s = nullptr;
    if (fullscreen_flag) {
        if (SDL_SetVideoMode(layout.width, layout.height, colour_depth, flags) == nullptr) return nullptr;
        s = SDL_SetVideoMode(TOKEN_WIDTH, TOKEN_HEIGHT, colour_depth, flags);
    } else {
        s = SDL_SetVideoMode(TOKEN_WIDTH, TOKEN_HEIGHT, colour_depth, flags);
        if (s != nullptr && !window_resize(layout.width, layout.height)) return nullptr;
    }
    return s != nullptr && direct_ready() ? s : nullptr;
}

// Classic SDL 1.2, or a window in another pixel layout: the mode is the
// whole window and the game enlarges the picture into it.
SDL_Surface* set_whole_mode(bool fullscreen_flag) {
    direct = small_mode = false;
    Uint32 flags = SDL_HWPALETTE | (fullscreen_flag ? SDL_FULLSCREEN : 0);
    return SDL_SetVideoMode(layout.width, layout.height, colour_depth, flags);
}

SDL_Surface* set_mode(bool fullscreen_flag, int desktop_w, int desktop_h) {
    layout = video_layout(fullscreen_flag, scale_factor, desktop_w, desktop_h);
    // VEXORB_THROUGH_SDL=1 keeps every picture going through SDL, for a
    // display where writing the window's pixels shows something wrong.
    const char* through = std::getenv("VEXORB_THROUGH_SDL");
    bool allowed = through == nullptr || std::strcmp(through, "1") != 0;
    if (allowed && colour_depth == 32) {
        SDL_Surface* s = set_small_mode(fullscreen_flag);
        direct = small_mode = s != nullptr;
        if (s != nullptr) return s;
    }
    return set_whole_mode(fullscreen_flag);
}

// One row of w pixels, each written scale times side by side. The common
// factors copy four pixels at a time.
void widen_row(const Uint32* in, Uint32* out, int w, int scale) {
    int x = 0;
#ifdef __SSE2__
    __m128i* o = (__m128i*)out;
    if (scale == 2) {
        for (; x + 4 <= w; x += 4, o += 2) {
            __m128i v = _mm_loadu_si128((const __m128i*)(in + x));
            _mm_storeu_si128(o, _mm_unpacklo_epi32(v, v));
            _mm_storeu_si128(o + 1, _mm_unpackhi_epi32(v, v));
        }
    } else if (scale == 3) {
        for (; x + 4 <= w; x += 4, o += 3) {
            __m128i v = _mm_loadu_si128((const __m128i*)(in + x));
            _mm_storeu_si128(o, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 0, 0)));
            _mm_storeu_si128(o + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 1, 1)));
            _mm_storeu_si128(o + 2, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 2)));
        }
    } else if (scale == 4) {
        for (; x + 4 <= w; x += 4, o += 4) {
            __m128i v = _mm_loadu_si128((const __m128i*)(in + x));
            _mm_storeu_si128(o, _mm_shuffle_epi32(v, _MM_SHUFFLE(0, 0, 0, 0)));
            _mm_storeu_si128(o + 1, _mm_shuffle_epi32(v, _MM_SHUFFLE(1, 1, 1, 1)));
            _mm_storeu_si128(o + 2, _mm_shuffle_epi32(v, _MM_SHUFFLE(2, 2, 2, 2)));
            _mm_storeu_si128(o + 3, _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 3, 3, 3)));
        }
    }
#endif
    for (; x < w; x++) {
        Uint32 p = in[x];
        for (int k = 0; k < scale; k++) out[x * scale + k] = p;
    }
}

// The window's icon, drawn by the build with the desktop's; a copy of the
// game without it simply has none. Set before every mode, as SDL wants.
void set_window_icon() {
    SDL_Surface* icon = picture_read(WINDOW_ICON_PATH);
    if (icon == nullptr) return;
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
}

void open_audio() {
    audio_available = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == 0) {
        audio_available = true;
        options_apply_volume();
        return;
    }
    if (!audio_warned) {
        std::fprintf(stderr, "vexorb: no audio device (%s); playing without sound\n", SDL_GetError());
        audio_warned = true;
    }
}
}  // namespace

const char* window_caption() { return "Dudev Vexorb 2 v" VEXORB_VERSION; }

VideoLayout video_layout(bool fullscreen_flag, int scale, int desktop_w, int desktop_h) {
    VideoLayout l;
    if (scale < 1) scale = 1;
    if (!fullscreen_flag || desktop_w < screen_width || desktop_h < screen_height) {
        // A window, or a desktop too small (or unknown) to hold the picture
        // once: SDL then fits the picture to the screen itself.
        l.factor = fullscreen_flag ? 1 : scale;
        l.width = screen_width * l.factor;
        l.height = screen_height * l.factor;
        return l;
    }
    int fx = desktop_w / screen_width;
    int fy = desktop_h / screen_height;
    l.factor = fx < fy ? fx : fy;
    l.width = desktop_w;
    l.height = desktop_h;
    l.x = (desktop_w - screen_width * l.factor) / 2;
    l.y = (desktop_h - screen_height * l.factor) / 2;
    return l;
}

int first_window_factor(int desktop_w, int desktop_h) {
    int factor = 1;
    for (int k = 2; k <= 4; k++)
        if (screen_width * k * 4 <= desktop_w * 3 && screen_height * k * 4 <= desktop_h * 3) factor = k;
    return factor;
}

void video_desktop_size(int& w, int& h) {
    w = desktop_w_seen;
    h = desktop_h_seen;
}

SDL_Surface* video_init(bool fullscreen_flag) {
    choose_renderer();
    // The window class the desktop entry names (StartupWMClass), whatever
    // the binary is called.
    setenv("SDL_VIDEO_X11_WMCLASS", WINDOW_CLASS, 0);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) return nullptr;
    if (!quit_registered) {
        std::atexit(SDL_Quit);
        quit_registered = true;
    }
    quit_when_display_lost();
    SDL_WM_SetCaption(window_caption(), nullptr);
    set_window_icon();
    SDL_ShowCursor(SDL_DISABLE);
    int desktop_w = 0, desktop_h = 0;
    desktop_size(desktop_w, desktop_h);
    desktop_w_seen = desktop_w;
    desktop_h_seen = desktop_h;
    SDL_Surface* window = set_mode(fullscreen_flag, desktop_w, desktop_h);
    if (window == nullptr && fullscreen_flag) {
        std::fprintf(stderr, "vexorb: full screen unavailable (%s); using a window\n", SDL_GetError());
        fullscreen = false;
        window = set_mode(false, desktop_w, desktop_h);
    }
    // SDL centred the token-sized window; grown beneath it, it would hang
    // off the desktop's bottom right. Centred again at its real size.
    if (window != nullptr && small_mode && !fullscreen) centre_window(desktop_w, desktop_h);
    changes_in_place = window != nullptr && desktop_w >= screen_width && desktop_h >= screen_height;
    if (screen_surface == nullptr)
        screen_surface = SDL_CreateRGBSurface(SDL_SWSURFACE, screen_width, screen_height, colour_depth,
                                              0, 0, 0, 0);
    borders_dirty = true;
    open_audio();
    return window;
}

bool video_needs_restart(bool fullscreen_flag) { return fullscreen_flag && !changes_in_place; }

SDL_Surface* video_change_mode(bool fullscreen_flag) {
    const SDL_Surface* shown = SDL_GetVideoSurface();
    bool was_fullscreen = shown != nullptr && (shown->flags & SDL_FULLSCREEN) != 0;
    // Without a window manager nobody moves a window that goes full screen:
    // it grows from where it stands. So it goes to the desktop's corner
    // first.
    if (fullscreen_flag && !was_fullscreen) window_move(0, 0);
    SDL_Surface* window = set_mode(fullscreen_flag, desktop_w_seen, desktop_h_seen);
    if (window == nullptr && fullscreen_flag) {
        std::fprintf(stderr, "vexorb: full screen unavailable (%s); using a window\n", SDL_GetError());
        fullscreen = false;
        window = set_mode(false, desktop_w_seen, desktop_h_seen);
    }
    // A window back from full screen stands where full screen left it, its
    // title bar above the desktop; one resized grows from its corner. Both
    // are centred, title bar in sight.
    if (window != nullptr && !fullscreen) centre_window(desktop_w_seen, desktop_h_seen);
    borders_dirty = true;
    return window;
}

void audio_rest_when_silent() {
    if (!audio_available) return;
    bool silent = Mix_Playing(-1) == 0 && (!Mix_PlayingMusic() || Mix_PausedMusic());
    bool paused = SDL_GetAudioStatus() == SDL_AUDIO_PAUSED;
    if (silent != paused) SDL_PauseAudio(silent ? 1 : 0);
}

void video_shutdown() {
    music_release();  // the piece belongs to the device
    // No channels left first: SDL_mixer 1.2 keeps counting the channels it
    // freed on closing, and a later Mix_HaltChannel(-1) would walk them.
    if (audio_available) {
        Mix_AllocateChannels(0);
        Mix_CloseAudio();
    }
    audio_available = false;
    SDL_Quit();
}

void video_close() {
    video_shutdown();
    if (screen_surface != nullptr) SDL_FreeSurface(screen_surface);
    screen_surface = nullptr;
}

const VideoLayout& video_current_layout() { return layout; }

void video_reset() {
    if (window_surface != nullptr || audio_available) video_close();
    video = VideoState{};
}

bool video_writes_window_pixels() { return direct; }

void video_present(SDL_Surface* picture, int first_row, int last_row) {
    if (window_surface == nullptr || picture == nullptr) return;
    if (first_row < 0) first_row = 0;
    if (last_row >= picture->h) last_row = picture->h - 1;
    if (direct && present_direct(picture, first_row, last_row, borders_dirty)) {
        borders_dirty = false;
        return;
    }
    if (small_mode) {
        // The window's pixels went out of reach: the whole mode again.
        window_surface = set_whole_mode(fullscreen);
        if (window_surface == nullptr) return;
        borders_dirty = true;
    }
    if (borders_dirty) {
        SDL_FillRect(window_surface, nullptr, SDL_MapRGB(window_surface->format, 0, 0, 0));
        borders_dirty = false;
        first_row = 0;
        last_row = picture->h - 1;
    }
    if (first_row > last_row) return;
    if (first_row == 0 && last_row == picture->h - 1) {
        enlarge_surface(picture, window_surface, layout.factor, layout.x, layout.y);
        SDL_Flip(window_surface);
        return;
    }
    if (!same_32bit_layout(picture->format, window_surface->format)) {
        enlarge_surface(picture, window_surface, layout.factor, layout.x, layout.y);
        SDL_Flip(window_surface);
        return;
    }
    // Only the band that changed is enlarged and sent: SDL keeps the rest.
    int x, y, w, h;
    if (SDL_MUSTLOCK(window_surface)) SDL_LockSurface(window_surface);
    enlarge_band(picture, first_row, last_row, (Uint8*)window_surface->pixels, window_surface->pitch,
                 window_surface->w, window_surface->h, x, y, w, h);
    if (SDL_MUSTLOCK(window_surface)) SDL_UnlockSurface(window_surface);
    if (w > 0 && h > 0) SDL_UpdateRect(window_surface, x, y, (Uint32)w, (Uint32)h);
}

namespace {
// w x h pixels of 32-bit rows (the window's layout) into raw window pixels,
// each an exact scale x scale block: only whole blocks that fit are drawn.
void enlarge_into(const Uint8* src, int src_pitch, int w, int h, Uint8* dst, int dst_pitch, int dst_w, int dst_h,
                  int scale, int at_x, int at_y) {
    if (at_x + w * scale > dst_w) w = (dst_w - at_x) / scale;
    if (at_y + h * scale > dst_h) h = (dst_h - at_y) / scale;
    for (int y = 0; y < h; y++) {
        const Uint32* in = (const Uint32*)(src + (size_t)y * src_pitch);
        Uint8* row = dst + (size_t)(at_y + y * scale) * dst_pitch + at_x * 4;
        widen_row(in, (Uint32*)row, w, scale);
        for (int r = 1; r < scale; r++) std::memcpy(row + r * dst_pitch, row, (size_t)w * scale * 4);
    }
}

// Rows first_row..last_row of the picture enlarged at the current layout
// into raw window pixels; the window rectangle they cover (clipped) is
// returned in x, y, w, h for sending.
void enlarge_band(const SDL_Surface* picture, int first_row, int last_row, Uint8* dst, int dst_pitch, int dst_w,
                  int dst_h, int& x, int& y, int& w, int& h) {
    const int k = layout.factor;
    const int rows = last_row - first_row + 1;
    enlarge_into((const Uint8*)picture->pixels + (size_t)first_row * picture->pitch, picture->pitch, picture->w, rows,
                 dst, dst_pitch, dst_w, dst_h, k, layout.x, layout.y + first_row * k);
    x = layout.x;
    y = layout.y + first_row * k;
    w = picture->w * k;
    h = rows * k;
    if (x + w > dst_w) w = dst_w - x;
    if (y + h > dst_h) h = dst_h - y;
}

bool same_32bit_layout(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BytesPerPixel == 4 && b->BytesPerPixel == 4 && a->Rmask == b->Rmask && a->Gmask == b->Gmask &&
           a->Bmask == b->Bmask;
}
}  // namespace

void enlarge_surface(SDL_Surface* src, SDL_Surface* dst, int scale, int at_x, int at_y) {
    if (src == nullptr || dst == nullptr || scale < 1 || at_x < 0 || at_y < 0) return;
    SDL_Surface* from = src;
    SDL_Surface* converted = nullptr;
    if (!same_32bit_layout(src->format, dst->format)) {
        converted = SDL_ConvertSurface(src, dst->format, SDL_SWSURFACE);
        if (converted == nullptr || converted->format->BytesPerPixel != 4) {
            if (converted != nullptr) SDL_FreeSurface(converted);
            return;
        }
        from = converted;
    }
    if (SDL_MUSTLOCK(dst)) SDL_LockSurface(dst);
    enlarge_into((const Uint8*)from->pixels, from->pitch, from->w, from->h, (Uint8*)dst->pixels, dst->pitch, dst->w,
                 dst->h, scale, at_x, at_y);
    if (SDL_MUSTLOCK(dst)) SDL_UnlockSurface(dst);
    if (converted != nullptr) SDL_FreeSurface(converted);
}

namespace {
bool present_direct(SDL_Surface* picture, int first_row, int last_row, bool borders) {
    const SDL_PixelFormat* f = picture->format;
    if (f->BytesPerPixel != 4) return false;
    WindowPixels win;
    if (!window_pixels(win, f->Rmask, f->Gmask, f->Bmask)) return false;
    if (borders) {
        for (int y = 0; y < win.h; y++) std::memset((Uint8*)win.pixels + (size_t)y * win.pitch, 0, (size_t)win.w * 4);
        first_row = 0;
        last_row = picture->h - 1;
    }
    if (first_row > last_row) return true;
    int x, y, w, h;
    enlarge_band(picture, first_row, last_row, (Uint8*)win.pixels, win.pitch, win.w, win.h, x, y, w, h);
    if (borders)
        window_pixels_send(0, 0, win.w, win.h);
    else if (w > 0 && h > 0)
        window_pixels_send(x, y, w, h);
    return true;
}
}  // namespace
