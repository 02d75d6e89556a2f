/*
 * Copies, converts and clears rectangles of 32-bit pixels without scaling. The copy cuts its
 * source rectangle to the picture and its target to the clip, then for each row chooses between a
 * plain memcpy, the runs the caller supplied, and blending the row whole. Blending goes four
 * pixels at a time, then two, then one, with the same truncating arithmetic at each width.
 * Conversion and clearing stand apart from the copy, and nothing is kept between calls.
 */
#include "engine/render/SoftwareCopy.h"

#include "engine/render/ScaledRows.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// SDL's blend of a pixel with alpha a (neither 0 nor 255): colour s * a / 256 + d * (255 - a) / 256
// each truncated, alpha s * 255 / 256 + d * (255 - a) / 256.
inline Uint32 blendPixel(Uint32 s, Uint32 d) {
    const Uint32 a = s >> 24, k = 255 - a;
    auto ch = [&](int shift, Uint32 m) {
        // The two products are truncated separately: source 200 at alpha 128 over 100 gives 100 +
        // 49 = 149, where rounding would give 150.
        return ((((s >> shift) & 255) * m) >> 8) + ((((d >> shift) & 255) * k) >> 8);
    };
    // Alpha uses 255 as its factor: 128 over an opaque target gives 127 + 126 = 253, so an opaque
    // target does not stay at 255.
    return ch(0, a) | ch(8, a) << 8 | ch(16, a) << 16 | ch(24, 255) << 24;
}

void blendRow(Uint32* d, const Uint32* s, int n) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaLanes255 = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i all255 = _mm_set1_epi16(255);
    // Both halves of four pixels blended at once; clear ones keep the target, opaque ones are copied.
    auto blendPair = [&](__m128i src, __m128i dst) {
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
        const __m128i over = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLanes255);
        // The largest product, 255 * 255 = 65025, fits an unsigned 16-bit lane, and the logical
        // shift treats it as unsigned.
        return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(src, over), 8),
                             _mm_srli_epi16(_mm_mullo_epi16(dst, _mm_sub_epi16(all255, alpha)), 8));
    };
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_and_si128(src, alphaBits);
        // Each mask holds all ones in the pixels it matches, so it serves both for the whole-group
        // tests and for picking single pixels below.
        const __m128i clear = _mm_cmpeq_epi32(alpha, zero), opaque = _mm_cmpeq_epi32(alpha, alphaBits);
        if (_mm_movemask_epi8(clear) == 0xFFFF)
            continue;
        if (_mm_movemask_epi8(opaque) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i blended =
            _mm_packus_epi16(blendPair(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero)),
                             blendPair(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero)));
        // Blending would darken these pixels by the truncation: an opaque 200 becomes (200 * 255)
        // >> 8 = 199, and a target under a clear pixel loses one the same way. They are taken from
        // the target or the source instead.
        const __m128i kept = _mm_or_si128(_mm_and_si128(clear, dst), _mm_and_si128(opaque, src));
        const __m128i out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, opaque), blended), kept);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
    }
    for (; i + 2 <= n; i += 2) {
        const Uint32 a0 = s[i] >> 24, a1 = s[i + 1] >> 24;
        // Two clear pixels are skipped and two opaque ones copied; a mixed pair falls through to
        // the arithmetic and is sorted out per pixel.
        if ((a0 == 0 || a0 == 255) && a0 == a1) {
            if (a0 == 255)
                d[i] = s[i], d[i + 1] = s[i + 1];
            continue;
        }
        const __m128i src = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i)), zero);
        const __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i)), zero);
        const __m128i out = blendPair(src, dst);
        Uint32 px[2];
        _mm_storel_epi64(reinterpret_cast<__m128i*>(px), _mm_packus_epi16(out, zero));
        // Clear and opaque pixels are skipped and copied, not blended: their arithmetic differs.
        for (int k = 0; k < 2; ++k) {
            const Uint32 a = s[i + k] >> 24;
            d[i + k] = a == 0 ? d[i + k] : a == 255 ? s[i + k] : px[k];
        }
    }
#endif
    for (; i < n; ++i) {
        const Uint32 a = s[i] >> 24;
        if (a == 255)
            d[i] = s[i];
        else if (a != 0)
            d[i] = blendPixel(s[i], d[i]);
    }
}

} // namespace

// The clip alone bounds the writes, as the target's own size is not consulted, so it must lie
// within the target. An empty clip draws nothing and still returns true.
bool copySoftware(SDL_Surface* target, const SDL_Surface* source, SDL_Rect from, const SDL_FRect& to,
                  const SDL_Rect& clip, CopyBlend blend, const ScaledRows* runs) {
    // The corner before any cutting, because the runs are numbered from it.
    const SDL_Point origin{from.x, from.y};
    // The casts drop the fraction: a width of 16.9 counts as 16 and matches a 16-pixel source, and
    // an x of -0.5 becomes 0.
    SDL_Rect at{static_cast<int>(to.x), static_cast<int>(to.y), static_cast<int>(to.w),
                static_cast<int>(to.h)};
    // Compared before the cuts below, which shrink from but leave the size in at alone.
    if (at.w != from.w || at.h != from.h)
        return false;
    // The source rectangle within the picture, then the target one within the clip, each moving the other.
    if (from.x < 0)
        at.x -= from.x, from.w += from.x, from.x = 0;
    // With from.y -2, from.h 10 and at.y 5, the copy becomes from.y 0, from.h 8 and at.y 7. from.y
    // is reset last because the other two steps read it.
    if (from.y < 0)
        at.y -= from.y, from.h += from.y, from.y = 0;
    from.w = std::min(from.w, source->w - from.x);
    from.h = std::min(from.h, source->h - from.y);
    // A clip starting at 10 with at.x 7 moves both left edges by 3 and narrows the copy by 3, so
    // each source pixel keeps its target place.
    if (int dx = clip.x - at.x; dx > 0)
        at.x += dx, from.x += dx, from.w -= dx;
    // The left cut leaves at.x + from.w unchanged, so this still measures the original right edge.
    if (int dx = at.x + from.w - clip.x - clip.w; dx > 0)
        from.w -= dx;
    if (int dy = clip.y - at.y; dy > 0)
        at.y += dy, from.y += dy, from.h -= dy;
    if (int dy = at.y + from.h - clip.y - clip.h; dy > 0)
        from.h -= dy;
    // Nothing left to draw counts as done; false is kept for copies that would need stretching.
    if (from.w <= 0 || from.h <= 0)
        return true;
    for (int y = 0; y < from.h; ++y) {
        const Uint32* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) +
                                                          (from.y + y) * source->pitch) +
                          from.x;
        Uint32* d =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + (at.y + y) * target->pitch) +
            at.x;
        // Replacing copies alpha as it stands and does not look at the runs, even when they are
        // given.
        if (blend == CopyBlend::Replace) {
            std::memcpy(d, s, std::size_t(from.w) * 4);
        } else if (runs) {
            // Clear runs are left unread, opaque ones copied; a run's pixels blend as the row's would.
            const int r = from.y + y - origin.y, lo = from.x - origin.x, hi = lo + from.w;
            // With origin.x 8 and from.x cut to 11, lo is 3 and a run 0..5 is trimmed to 3..5. It
            // is written at d + 0, since d and s already point at column lo.
            for (int k = runs->rowRuns[r]; k < runs->rowRuns[r + 1]; ++k) {
                const ScaledRows::Run& run = runs->runs[k];
                const int b = std::max<int>(lo, run.begin), e = std::min<int>(hi, run.end);
                if (b >= e)
                    continue;
                if (run.opaque)
                    std::memcpy(d + (b - lo), s + (b - lo), std::size_t(e - b) * 4);
                else
                    blendRow(d + (b - lo), s + (b - lo), e - b);
            }
        } else {
            blendRow(d, s, from.w);
        }
    }
    return true;
}

bool convertSoftware(const SDL_Surface* from, SDL_Surface* to, const SDL_Rect& r) {
    if (from->format->format != SDL_PIXELFORMAT_RGBA32 ||
        (to->format->format != SDL_PIXELFORMAT_RGB888 && to->format->format != SDL_PIXELFORMAT_ARGB8888))
        return false;
    SDL_Rect at;
    // The same coordinates serve both surfaces, so only the area they share can be converted.
    const SDL_Rect within{0, 0, std::min(from->w, to->w), std::min(from->h, to->h)};
    // A rectangle outside both surfaces leaves nothing to convert, which is success and not an
    // unsupported format.
    if (!SDL_IntersectRect(&r, &within, &at))
        return true;
    // Red and blue trade places; RGB888 keeps the byte the target had where ARGB8888 keeps alpha.
    const Uint32 kept = to->format->format == SDL_PIXELFORMAT_RGB888 ? 0xFF000000u : 0;
    // Green, and alpha for ARGB8888, already sit in the right byte. For ARGB8888 a source word
    // 0xFF332211 becomes 0xFF112233; for RGB888 the top byte comes from the target instead.
    const Uint32 carried = 0xFF00FF00u & ~kept;
    for (int y = at.y; y < at.y + at.h; ++y) {
        const Uint32* s =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(from->pixels) + y * from->pitch) + at.x;
        Uint32* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(to->pixels) + y * to->pitch) + at.x;
        int i = 0;
#if defined(__SSE2__)
        const __m128i keptBits = _mm_set1_epi32(static_cast<int>(kept));
        const __m128i carriedBits = _mm_set1_epi32(static_cast<int>(carried));
        const __m128i low = _mm_set1_epi32(0xFF);
        for (; i + 4 <= at.w; i += 4) {
            const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
            const __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
            // The shift brings alpha down next to blue, so the mask has to follow it; red is
            // masked first and then moved up.
            const __m128i swapped = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(p, 16), low),
                                                 _mm_slli_epi32(_mm_and_si128(p, low), 16));
            const __m128i out = _mm_or_si128(_mm_or_si128(_mm_and_si128(p, carriedBits), swapped),
                                             _mm_and_si128(q, keptBits));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
        }
#endif
        // Finishes up to three pixels after the vector loop, or the whole row without SSE2, using
        // the same masks.
        for (; i < at.w; ++i)
            d[i] = (s[i] & carried) | (s[i] >> 16 & 0xFF) | (s[i] & 0xFF) << 16 | (d[i] & kept);
    }
    return true;
}

void clearSoftware(SDL_Surface* target, SDL_Color c) {
    // Mapped once in the target's own format. The rows are then filled as Uint32, so the surface
    // must have four bytes per pixel.
    const Uint32 pixel = SDL_MapRGBA(target->format, c.r, c.g, c.b, c.a);
    for (int y = 0; y < target->h; ++y) {
        // Rows are found by pitch, which may exceed the width in bytes; any padding after the last
        // pixel is left unwritten.
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) + y * target->pitch);
        std::fill_n(row, target->w, pixel);
    }
}

} // namespace eng
