/*
 * Draws a stretched, tinted and blended rectangle on the CPU. The entry point cuts the destination
 * to the target and clip, then maps each target row back to a source row. Given presampled rows,
 * it walks their runs and moves opaque ones by memcpy where the tint and mode allow it; otherwise
 * it works out the source columns once and gathers each row into a contiguous buffer. What needs
 * arithmetic goes through putRow, which takes four pixels, then two, then one, and these widths
 * must agree to the byte.
 */
#include "engine/render/SoftwareBlit.h"

#include "engine/render/PixelMath.h"
#include "engine/render/ScaledRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

struct Tint {
    int r, g, b, a;
    // white means all four tint channels are 255, alpha included, so both tinting and fading can
    // be left out.
    bool white, additive;
};

// One pixel: the source tinted and faded, then blended over or added to the target.
inline void putPixel(Uint8* d, const Uint8* s, const Tint& t) {
    if (t.white && s[3] == 255 && !t.additive) {
        d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
        return;
    }
    const int a = t.white ? s[3] : mul255(s[3], t.a);
    if (a == 0)
        return;
    const int r = t.white ? s[0] : mul255(s[0], t.r);
    const int g = t.white ? s[1] : mul255(s[1], t.g);
    const int bl = t.white ? s[2] : mul255(s[2], t.b);
    // Adding clamps at 255 and leaves d[3], the target's alpha, as it was.
    if (t.additive) {
        d[0] = static_cast<Uint8>(std::min(255, d[0] + mul255(r, a)));
        d[1] = static_cast<Uint8>(std::min(255, d[1] + mul255(g, a)));
        d[2] = static_cast<Uint8>(std::min(255, d[2] + mul255(bl, a)));
    } else {
        // Source 200 at alpha 128 over target 100: mul255(200, 128) = 100 and mul255(100, 127) =
        // 50, so 150 is written.
        const int keep = 255 - a;
        d[0] = static_cast<Uint8>(mul255(r, a) + mul255(d[0], keep));
        d[1] = static_cast<Uint8>(mul255(g, a) + mul255(d[1], keep));
        d[2] = static_cast<Uint8>(mul255(bl, a) + mul255(d[2], keep));
        d[3] = static_cast<Uint8>(a + mul255(d[3], keep));
    }
}

#if defined(__SSE2__)
// mul255 on eight 16-bit lanes: every intermediate stays below 65536.
inline __m128i mul255x8(__m128i a, __m128i b) {
    // For 200 * 128, v is 25728; adding v >> 8 (100) and shifting gives 100, which is 25600 / 255
    // rounded. The largest sum, for 255 * 255, is 65407 and still fits a lane.
    const __m128i v = _mm_add_epi16(_mm_mullo_epi16(a, b), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}
#endif

// n pixels of a row from contiguous source pixels. Two at a time the arithmetic has no branches: a
// clear pixel blends to the target unchanged, an opaque one to itself (mul255(x, 255) == x), and the
// alpha channel takes the source alpha whole (a + target * (255 - a)). So four clear source pixels
// leave the target as it is, and four opaque ones untinted replace it.
void putRow(Uint8* d, const Uint8* s, int n, const Tint& t) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_setr_epi16(short(t.r), short(t.g), short(t.b), short(t.a), short(t.r),
                                        short(t.g), short(t.b), short(t.a));
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaLanes255 = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i all255 = _mm_set1_epi16(255);
    // Two pixels, widened to 16-bit lanes.
    auto put = [&](__m128i src, __m128i dst) {
        if (!t.white)
            src = mul255x8(src, tint);
        // 0xFF selects lane 3 four times, spreading each pixel's alpha over its own four lanes.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
        // The masked alpha lane multiplies to 0, so the target's alpha survives. Colour sums can
        // reach 510 here; the saturating pack after the lambda clamps them.
        if (t.additive)
            return _mm_add_epi16(dst, mul255x8(src, _mm_and_si128(alpha, colourLanes)));
        // Colour lanes are scaled by the source alpha but the alpha lane by 255, or alpha would be
        // multiplied by itself.
        const __m128i over = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLanes255);
        return _mm_add_epi16(mul255x8(src, over), mul255x8(dst, _mm_sub_epi16(all255, alpha)));
    };
    const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    // A tint may change an opaque pixel's colour or fade it, and adding needs the old target, so
    // neither allows a plain store.
    const bool replacesOpaque = t.white && !t.additive;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        const __m128i alpha = _mm_and_si128(src, alphaBits);
        // Testing the untinted alpha is enough: a tint cannot raise 0, in either blend mode.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF)
            continue;
        if (replacesOpaque && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        const __m128i lo = put(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = put(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
    // Loads and stores eight bytes at a time, so nothing past pixel n is read or written.
    for (; i + 2 <= n; i += 2) {
        const __m128i src =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s + i * 4)), zero);
        const __m128i dst =
            _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d + i * 4)), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(put(src, dst), zero));
    }
#endif
    // The last odd pixel, or the whole row in a build without SSE2.
    for (; i < n; ++i)
        putPixel(d + i * 4, s + i * 4, t);
}

} // namespace

// b.from is not cut to the source here, so the caller must pass a rectangle that lies inside it.
void blitSoftware(SDL_Surface* target, const SoftwareBlit& b) {
    // A tint alpha of 0 fades every source pixel to nothing, whichever the blend mode.
    if (!target || !b.source || b.from.w <= 0 || b.from.h <= 0 || b.to.w <= 0 || b.to.h <= 0 || b.tint.a == 0)
        return;
    int cx0 = 0, cy0 = 0, cx1 = target->w, cy1 = target->h;
    if (b.clip.w > 0 && b.clip.h > 0) {
        cx0 = std::max(cx0, b.clip.x), cy0 = std::max(cy0, b.clip.y);
        cx1 = std::min(cx1, b.clip.x + b.clip.w), cy1 = std::min(cy1, b.clip.y + b.clip.h);
    }
    // Pixel centres inside the destination rectangle, as the rasterisers count them.
    const int x0 = std::max(cx0, static_cast<int>(std::ceil(b.to.x - 0.5f)));
    // A centre on the left edge counts, one on the right edge does not: to.x 2.5 and to.w 3 give
    // columns 2 up to but not including 5. Rectangles that share an edge therefore never both draw
    // a pixel there.
    const int x1 = std::min(cx1, static_cast<int>(std::ceil(b.to.x + b.to.w - 0.5f)));
    const int y0 = std::max(cy0, static_cast<int>(std::ceil(b.to.y - 0.5f)));
    const int y1 = std::min(cy1, static_cast<int>(std::ceil(b.to.y + b.to.h - 0.5f)));
    if (x0 >= x1 || y0 >= y1)
        return;
    Tint t{b.tint.r, b.tint.g, b.tint.b, b.tint.a, false, b.additive};
    t.white = t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
    const float sy = b.from.h / b.to.h;
    auto sourceRow = [&](int y) {
        // With 4 source rows drawn 8 high at to.y 0, sy is 0.5 and y = 5 gives int(2.75) = 2, or
        // row 1 when flipped. The result counts from the top of b.from, not of the picture.
        const int v = std::clamp(static_cast<int>((y + 0.5f - b.to.y) * sy), 0, b.from.h - 1);
        return b.flipY ? b.from.h - 1 - v : v;
    };
    // The presampled rows already include the horizontal flip and the offset of b.from, so neither
    // is applied again; the vertical flip still comes from sourceRow.
    if (b.rows) {
        const ScaledRows& rows = *b.rows;
        const int left = static_cast<int>(b.to.x);
        for (int y = y0; y < y1; ++y) {
            const int r = sourceRow(y);
            const Uint8* srow = reinterpret_cast<const Uint8*>(rows.row(r));
            Uint8* drow = static_cast<Uint8*>(target->pixels) + y * target->pitch + left * 4;
            // Target columns counted from the picture's left edge, as the runs are. With left -3
            // and x0 0, lo is 3, so the first write lands on target column 0.
            const int lo = x0 - left, hi = x1 - left;
            for (int k = rows.rowRuns[r]; k < rows.rowRuns[r + 1]; ++k) {
                const int from = std::max<int>(lo, rows.runs[k].begin),
                          to = std::min<int>(hi, rows.runs[k].end);
                if (from >= to)
                    continue;
                // The same condition as replacesOpaque in putRow, with the alpha test already
                // settled when the run was cut.
                if (rows.runs[k].opaque && t.white && !t.additive)
                    std::memcpy(drow + from * 4, srow + from * 4, std::size_t(to - from) * 4);
                else
                    putRow(drow + from * 4, srow + from * 4, to - from, t);
            }
        }
        return;
    }
    const float sx = b.from.w / b.to.w;
    const int n = x1 - x0;
    // Kept between calls: a copy allocates nothing once the widest row was seen.
    thread_local std::vector<int> columns;
    thread_local std::vector<Uint32> gathered;
    // Set on every call, since the vectors still have the length of the thread's previous copy.
    columns.resize(static_cast<std::size_t>(n));
    gathered.resize(static_cast<std::size_t>(n));
    for (int x = x0; x < x1; ++x) {
        int u = static_cast<int>((x + 0.5f - b.to.x) * sx);
        u = std::clamp(u, 0, b.from.w - 1);
        // The column mapping does not depend on y, so one pass serves all the rows below.
        columns[x - x0] = (b.flipX ? b.from.w - 1 - u : u) + b.from.x;
    }
    for (int y = y0; y < y1; ++y) {
        const Uint32* srow = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.source->pixels) +
                                                             (sourceRow(y) + b.from.y) * b.source->pitch);
        for (int i = 0; i < n; ++i)
            gathered[i] = srow[columns[i]];
        putRow(static_cast<Uint8*>(target->pixels) + y * target->pitch + x0 * 4,
               reinterpret_cast<const Uint8*>(gathered.data()), n, t);
    }
}

} // namespace eng
