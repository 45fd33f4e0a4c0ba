// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfx/blit.h"

#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "gfx/picture.h"

namespace {

// What SDL does with a surface blended at a per-surface alpha of 1..254,
// colour key set, onto a 32-bit picture without alpha: each channel moves
// toward the source by (s - d) * a / 255, truncated toward zero; the top
// byte becomes 0. Key and alpha 0 leave the pixel alone.
inline Uint32 blend(Uint32 s, Uint32 d, int a) {
    int sr = (int)(s >> 16 & 0xFF), sg = (int)(s >> 8 & 0xFF), sb = (int)(s & 0xFF);
    int dr = (int)(d >> 16 & 0xFF), dg = (int)(d >> 8 & 0xFF), db = (int)(d & 0xFF);
    dr = (Uint8)((sr - dr) * a / 255 + dr);
    dg = (Uint8)((sg - dg) * a / 255 + dg);
    db = (Uint8)((sb - db) * a / 255 + db);
    return (Uint32)dr << 16 | (Uint32)dg << 8 | (Uint32)db;
}

// Pixels that are not the key (all 32 bits compared) are copied with the top
// byte cleared, as SDL does. Most tiles have no keyed pixel at all, so a
// group without one is stored without reading what lies under it.
inline void keyed_row(const Uint32* in, Uint32* out, int w, Uint32 key) {
    int x = 0;
#ifdef __SSE2__
    const __m128i colour = _mm_set1_epi32(0xFFFFFF), keys = _mm_set1_epi32((int)key);
    auto group = [&](int at) {
        __m128i s = _mm_loadu_si128((const __m128i*)(in + at));
        __m128i keyed = _mm_cmpeq_epi32(s, keys);
        s = _mm_and_si128(s, colour);
        if (_mm_movemask_epi8(keyed) != 0) {
            __m128i d = _mm_loadu_si128((const __m128i*)(out + at));
            s = _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, s));
        }
        _mm_storeu_si128((__m128i*)(out + at), s);
    };
    if (w == 16) {
        // A whole tile row, the common case, without the loop.
        group(0);
        group(4);
        group(8);
        group(12);
        return;
    }
    for (; x + 4 <= w; x += 4) group(x);
#endif
    for (; x < w; x++)
        if (in[x] != key) out[x] = in[x] & 0xFFFFFF;
}

// blend() over a row, keyed pixels left alone. The SSE2 groups work on each
// channel's distance |s - d| (which one of the two saturating differences
// holds): distance * a fits 16 bits, and (n * 32897) >> 23 is n / 255 for
// every such n, so the result is the same truncated step toward the source.
inline void blended_row(const Uint32* in, Uint32* out, int w, Uint32 key, int a) {
    int x = 0;
#ifdef __SSE2__
    const __m128i colour = _mm_set1_epi32(0xFFFFFF), keys = _mm_set1_epi32((int)key);
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi16((short)a);
    const __m128i by_255 = _mm_set1_epi16((short)32897);
    auto steps = [&](__m128i distance) {
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(distance, zero), alpha);
        __m128i hi = _mm_mullo_epi16(_mm_unpackhi_epi8(distance, zero), alpha);
        lo = _mm_srli_epi16(_mm_mulhi_epu16(lo, by_255), 7);
        hi = _mm_srli_epi16(_mm_mulhi_epu16(hi, by_255), 7);
        return _mm_packus_epi16(lo, hi);
    };
    for (; x + 4 <= w; x += 4) {
        __m128i s = _mm_loadu_si128((const __m128i*)(in + x));
        __m128i keyed = _mm_cmpeq_epi32(s, keys);
        if (_mm_movemask_epi8(keyed) == 0xFFFF) continue;
        __m128i d = _mm_loadu_si128((const __m128i*)(out + x));
        __m128i up = steps(_mm_subs_epu8(s, d)), down = steps(_mm_subs_epu8(d, s));
        __m128i r = _mm_and_si128(_mm_subs_epu8(_mm_adds_epu8(d, up), down), colour);
        _mm_storeu_si128((__m128i*)(out + x), _mm_or_si128(_mm_and_si128(keyed, d), _mm_andnot_si128(keyed, r)));
    }
#endif
    for (; x < w; x++)
        if (in[x] != key) out[x] = blend(in[x], out[x], a);
}

enum class Kind { sdl, copy, keyed_copy, keyed_blend, nothing };

Kind kind_of(const SDL_Surface* src, const SDL_Surface* dst) {
    if (src == dst || !picture_in_draw_format(src) || !picture_in_draw_format(dst)) return Kind::sdl;
    if (SDL_MUSTLOCK(src) || SDL_MUSTLOCK(dst) || ((src->flags | dst->flags) & SDL_RLEACCEL) != 0) return Kind::sdl;
    bool keyed = (src->flags & SDL_SRCCOLORKEY) != 0;
    if ((src->flags & SDL_SRCALPHA) == 0) return keyed ? Kind::keyed_copy : Kind::copy;
    if (!keyed) return Kind::sdl;
    int a = src->format->alpha;
    if (a == 255) return Kind::keyed_copy;
    return a == 0 ? Kind::nothing : Kind::keyed_blend;
}

}  // namespace

int picture_blit(SDL_Surface* src, const SDL_Rect* src_rect, SDL_Surface* dst, const SDL_Rect* dst_rect) {
    if (src == nullptr || dst == nullptr) return SDL_UpperBlit(src, const_cast<SDL_Rect*>(src_rect), dst, nullptr);
    Kind kind = kind_of(src, dst);
    if (kind == Kind::sdl) {
        SDL_Rect at = dst_rect != nullptr ? *dst_rect : SDL_Rect{0, 0, 0, 0};
        return SDL_UpperBlit(src, const_cast<SDL_Rect*>(src_rect), dst, &at);
    }
    // The clipping of SDL_UpperBlit: the source rectangle to the source,
    // then the destination to its clip rectangle.
    int sx = 0, sy = 0, w = src->w, h = src->h;
    int dx = dst_rect != nullptr ? dst_rect->x : 0, dy = dst_rect != nullptr ? dst_rect->y : 0;
    if (src_rect != nullptr) {
        sx = src_rect->x;
        sy = src_rect->y;
        w = src_rect->w;
        h = src_rect->h;
        if (sx < 0) {
            w += sx;
            dx -= sx;
            sx = 0;
        }
        if (w > src->w - sx) w = src->w - sx;
        if (sy < 0) {
            h += sy;
            dy -= sy;
            sy = 0;
        }
        if (h > src->h - sy) h = src->h - sy;
    }
    const SDL_Rect& clip = dst->clip_rect;
    int cut = clip.x - dx;
    if (cut > 0) {
        w -= cut;
        dx += cut;
        sx += cut;
    }
    cut = dx + w - clip.x - clip.w;
    if (cut > 0) w -= cut;
    cut = clip.y - dy;
    if (cut > 0) {
        h -= cut;
        dy += cut;
        sy += cut;
    }
    cut = dy + h - clip.y - clip.h;
    if (cut > 0) h -= cut;
    if (w <= 0 || h <= 0 || kind == Kind::nothing) return 0;

    const Uint32 key = src->format->colorkey;
    const int a = src->format->alpha;
    for (int y = 0; y < h; y++) {
        const Uint32* in = (const Uint32*)((const Uint8*)src->pixels + (size_t)(sy + y) * src->pitch) + sx;
        Uint32* out = (Uint32*)((Uint8*)dst->pixels + (size_t)(dy + y) * dst->pitch) + dx;
        switch (kind) {
            case Kind::copy:
                std::memcpy(out, in, (size_t)w * 4);
                break;
            case Kind::keyed_copy:
                keyed_row(in, out, w, key);
                break;
            default:
                blended_row(in, out, w, key, a);
                break;
        }
    }
    return 0;
}
