#include "engine/render/SoftwareTriangles.h"

#include "engine/render/PixelMath.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// Corners are whole pixels doubled, so that a pixel's centre is a whole number too.
constexpr int kFixedBits = 1;

struct Point {
    int x, y;
};

int cross(const Point& a, const Point& b, int cx, int cy) {
    return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

bool isTopLeft(const Point& a, const Point& b, bool clockwise) {
    if (clockwise)
        return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

std::int64_t floorDiv(std::int64_t n, std::int64_t d) { // d > 0
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// n / area at one pixel, then stepped by a fixed numerator change per pixel: the same truncated
// quotient as dividing at every pixel, while the numerator stays >= 0 (it does inside a triangle).
struct Quotient {
    std::int64_t q = 0, r = 0, dq = 0, dr = 0, area = 1;
    void setStep(std::int64_t dn, std::int64_t a) {
        area = a;
        dq = floorDiv(dn, a);
        dr = dn - dq * a;
    }
    void start(std::int64_t n) {
        q = n / area;
        r = n % area;
    }
    void step() {
        // Without a branch: along a row the carry comes irregularly, and mispredicting it cost more than
        // the texel loads.
        r += dr;
        const std::int64_t carry = -std::int64_t(r >= area);
        q += dq - carry;
        r -= area & carry;
    }
};

// An edge function along a row: w(x) = w + x * step; the pixel is in when w(x) + bias >= 0.
void narrowSpan(std::int64_t w, std::int64_t step, int bias, int& lo, int& hi) {
    const std::int64_t a = w + bias;
    if (step == 0) {
        if (a < 0)
            hi = lo;
    } else if (step > 0) {
        lo = static_cast<int>(std::max<std::int64_t>(lo, -floorDiv(a, step)));
    } else {
        hi = static_cast<int>(std::min<std::int64_t>(hi, floorDiv(a, -step) + 1));
    }
}

inline Uint32 pack(Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    return r | g << 8 | b << 16 | a << 24;
}

struct Triangle {
    Point d[3], s[3];
    SDL_Color c[3];
};

struct Setup {
    SDL_Rect rect;          // pixels visited
    int area;               // doubled area, > 0
    int stepX[3], stepY[3]; // edge functions per pixel across and down
    int row[3];             // edge functions at the rect's first pixel
    int bias[3];
};

bool setUp(SDL_Surface* target, const SDL_Rect& clip, const Triangle& t, Setup& out) {
    const Point &d0 = t.d[0], &d1 = t.d[1], &d2 = t.d[2];
    int area = cross(d0, d1, d2.x, d2.y);
    if (area == 0)
        return false;
    const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
    const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
    SDL_Rect r{minX >> kFixedBits, minY >> kFixedBits, (maxX - minX) >> kFixedBits,
               (maxY - minY) >> kFixedBits};
    const SDL_Rect whole{0, 0, target->w, target->h};
    if (!SDL_IntersectRect(&r, &whole, &r) || !SDL_IntersectRect(&r, &clip, &r))
        return false;
    const bool clockwise = area > 0;
    area = std::abs(area);
    const int sign = clockwise ? 1 : -1;
    out.stepX[0] = sign * ((d1.y - d2.y) << kFixedBits);
    out.stepX[1] = sign * ((d2.y - d0.y) << kFixedBits);
    out.stepX[2] = sign * ((d0.y - d1.y) << kFixedBits);
    out.stepY[0] = sign * ((d2.x - d1.x) << kFixedBits);
    out.stepY[1] = sign * ((d0.x - d2.x) << kFixedBits);
    out.stepY[2] = sign * ((d1.x - d0.x) << kFixedBits);
    const int px = (r.x << kFixedBits) + (1 << kFixedBits) / 2,
              py = (r.y << kFixedBits) + (1 << kFixedBits) / 2;
    out.row[0] = sign * cross(d1, d2, px, py);
    out.row[1] = sign * cross(d2, d0, px, py);
    out.row[2] = sign * cross(d0, d1, px, py);
    out.bias[0] = isTopLeft(d1, d2, clockwise) ? 0 : -1;
    out.bias[1] = isTopLeft(d2, d0, clockwise) ? 0 : -1;
    out.bias[2] = isTopLeft(d0, d1, clockwise) ? 0 : -1;
    out.rect = r;
    out.area = area;
    return true;
}

// Calls span(w, dst, n) for the covered span of each row: w the three edge functions at its first pixel,
// dst that pixel, n > 0 pixels.
template <class Span> void scanSpans(SDL_Surface* target, const Setup& s, Span span) {
    int w[3] = {s.row[0], s.row[1], s.row[2]};
    for (int y = 0; y < s.rect.h; ++y) {
        int lo = 0, hi = s.rect.w;
        for (int k = 0; k < 3 && lo < hi; ++k)
            narrowSpan(w[k], s.stepX[k], s.bias[k], lo, hi);
        if (lo < hi) {
            const int at[3] = {w[0] + lo * s.stepX[0], w[1] + lo * s.stepX[1], w[2] + lo * s.stepX[2]};
            span(at,
                 reinterpret_cast<Uint32*>(static_cast<Uint8*>(target->pixels) +
                                           (s.rect.y + y) * target->pitch) +
                     s.rect.x + lo,
                 hi - lo);
        }
        for (int k = 0; k < 3; ++k)
            w[k] += s.stepY[k];
    }
}

// Calls pixel(dst) for every covered pixel of each row, after row(w) at the first of the row's span.
template <class Row, class Pixel> void scan(SDL_Surface* target, const Setup& s, Row row, Pixel pixel) {
    scanSpans(target, s, [&](const int* w, Uint32* d, int n) {
        row(w);
        for (Uint32* end = d + n; d != end; ++d)
            pixel(d);
    });
}

// The corner colours across the triangle: (w0 c0 + w1 c1 + w2 c2) / area per channel.
struct Shade {
    Quotient ch[4];
    const SDL_Color* c;
    Shade(const Setup& s, const SDL_Color* corners) : c(corners) {
        for (int k = 0; k < 4; ++k)
            ch[k].setStep(std::int64_t(s.stepX[0]) * channel(0, k) +
                              std::int64_t(s.stepX[1]) * channel(1, k) +
                              std::int64_t(s.stepX[2]) * channel(2, k),
                          s.area);
    }
    int channel(int corner, int k) const {
        const SDL_Color& v = c[corner];
        return k == 0 ? v.r : k == 1 ? v.g : k == 2 ? v.b : v.a;
    }
    void start(const int* w) {
        for (int k = 0; k < 4; ++k)
            ch[k].start(std::int64_t(w[0]) * channel(0, k) + std::int64_t(w[1]) * channel(1, k) +
                        std::int64_t(w[2]) * channel(2, k));
    }
    void step() {
        for (Quotient& q : ch)
            q.step();
    }
};

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// What the blit of SDL's temporary fill surface does with one pixel of colour (r, g, b) and alpha a.
inline Uint32 blendFill(Uint32 d, Uint32 r, Uint32 g, Uint32 b, Uint32 a) {
    const Uint32 k = 255 - a;
    return pack(((r * a) >> 8) + (((d & 255) * k) >> 8), ((g * a) >> 8) + (((d >> 8 & 255) * k) >> 8),
                ((b * a) >> 8) + (((d >> 16 & 255) * k) >> 8), ((a * 255) >> 8) + (((d >> 24) * k) >> 8));
}

void fillTriangle(SDL_Surface* target, const SoftwareTriangles& t, const Triangle& tri) {
    Setup s;
    if (!setUp(target, t.clip, tri, s))
        return;
    const bool blend = t.blend == TriangleBlend::Blend;
    if (sameColor(tri.c[0], tri.c[1]) && sameColor(tri.c[1], tri.c[2])) {
        const SDL_Color c = tri.c[0];
        const Uint32 color = pack(c.r, c.g, c.b, c.a);
        if (!blend || c.a == 255)
            scan(
                target, s, [](const int*) {}, [color](Uint32* d) { *d = color; });
        else if (c.a != 0)
            scan(
                target, s, [](const int*) {}, [&c](Uint32* d) { *d = blendFill(*d, c.r, c.g, c.b, c.a); });
        return;
    }
    Shade shade(s, tri.c);
    scan(
        target, s, [&](const int* w) { shade.start(w); },
        [&](Uint32* d) {
            const Uint32 r = Uint32(shade.ch[0].q), g = Uint32(shade.ch[1].q), b = Uint32(shade.ch[2].q),
                         a = Uint32(shade.ch[3].q);
            shade.step();
            if (!blend || a == 255)
                *d = pack(r, g, b, a);
            else if (a != 0)
                *d = blendFill(*d, r, g, b, a);
        });
}

// One texel tinted by (mr, mg, mb) and faded by ma, then written, blended or added as SDL does.
inline void putTexel(Uint32* d, Uint32 texel, TriangleBlend mode, bool tintColor, bool tintAlpha, Uint32 mr,
                     Uint32 mg, Uint32 mb, Uint32 ma) {
    Uint32 sr = texel & 255, sg = texel >> 8 & 255, sb = texel >> 16 & 255, sa = texel >> 24;
    if (tintColor)
        sr = div255(sr * mr), sg = div255(sg * mg), sb = div255(sb * mb);
    if (tintAlpha)
        sa = div255(sa * ma);
    if (mode == TriangleBlend::None) {
        *d = pack(sr, sg, sb, sa);
        return;
    }
    if (sa == 0)
        return; // blending and adding nothing leave the pixel as it is
    if (sa == 255 && mode == TriangleBlend::Blend) {
        *d = pack(sr, sg, sb, 255); // covers the target whole
        return;
    }
    if (sa < 255)
        sr = div255(sr * sa), sg = div255(sg * sa), sb = div255(sb * sa);
    const Uint32 p = *d;
    const Uint32 dr = p & 255, dg = p >> 8 & 255, db = p >> 16 & 255, da = p >> 24;
    if (mode == TriangleBlend::Add) {
        *d = pack(std::min(255u, sr + dr), std::min(255u, sg + dg), std::min(255u, sb + db), da);
    } else {
        const Uint32 k = 255 - sa;
        *d = pack(sr + div255(k * dr), sg + div255(k * dg), sb + div255(k * db), sa + div255(k * da));
    }
}

#if defined(__SSE2__)
// div255 on eight 16-bit lanes, the same multiply and shift.
inline __m128i div255x8(__m128i x) {
    return _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(short(0x8081))), 7);
}

// putTexel for n texels of one colour, four at a time in 16-bit lanes without branches: an untinted
// channel is multiplied by 255 (div255(x * 255) == x), a clear texel adds nothing and blends to the
// target unchanged, an opaque one blends to itself, and the saturating pack clamps the sums.
int putTexelsOneColour(Uint32* d, const Uint32* texels, int n, TriangleBlend mode, SDL_Color c) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i tint = _mm_setr_epi16(c.r, c.g, c.b, c.a, c.r, c.g, c.b, c.a);
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    const __m128i alphaLanes255 = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i all255 = _mm_set1_epi16(255);
    auto two = [&](__m128i src, __m128i dst) {
        src = div255x8(_mm_mullo_epi16(src, tint));
        if (mode == TriangleBlend::None)
            return src;
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, 0xFF), 0xFF);
        if (mode == TriangleBlend::Add)
            return _mm_add_epi16(dst, div255x8(_mm_mullo_epi16(src, _mm_and_si128(alpha, colourLanes))));
        const __m128i over = _mm_or_si128(_mm_and_si128(alpha, colourLanes), alphaLanes255);
        return _mm_add_epi16(div255x8(_mm_mullo_epi16(src, over)),
                             div255x8(_mm_mullo_epi16(dst, _mm_sub_epi16(all255, alpha))));
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texels + i));
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
        const __m128i lo = two(_mm_unpacklo_epi8(src, zero), _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = two(_mm_unpackhi_epi8(src, zero), _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}
#endif

void blitTriangle(SDL_Surface* target, const SoftwareTriangles& t, Triangle& tri) {
    // The texel lookup reaches the largest coordinate included, so that one is pulled in by one.
    for (bool vertical : {false, true}) {
        int Point::*axis = vertical ? &Point::y : &Point::x;
        const int lo = std::min({tri.s[0].*axis, tri.s[1].*axis, tri.s[2].*axis});
        const int hi = std::max({tri.s[0].*axis, tri.s[1].*axis, tri.s[2].*axis});
        if (hi > lo)
            for (Point& p : tri.s)
                if (p.*axis == hi)
                    --(p.*axis);
    }
    Setup s;
    if (!setUp(target, t.clip, tri, s))
        return;
    const SDL_Color* c = tri.c;
    const bool uniform = sameColor(c[0], c[1]) && sameColor(c[1], c[2]);
    const bool tintColor = c[0].r != 255 || c[1].r != 255 || c[2].r != 255 || c[0].g != 255 ||
                           c[1].g != 255 || c[2].g != 255 || c[0].b != 255 || c[1].b != 255 || c[2].b != 255;
    const bool tintAlpha = c[0].a != 255 || c[1].a != 255 || c[2].a != 255;
    const Point &s0 = tri.s[0], &s1 = tri.s[1], &s2 = tri.s[2];
    const std::int64_t area = s.area;
    // SDL keeps s2 * area in an int.
    const std::int64_t baseU = static_cast<std::int32_t>(std::uint32_t(s2.x) * std::uint32_t(s.area));
    const std::int64_t baseV = static_cast<std::int32_t>(std::uint32_t(s2.y) * std::uint32_t(s.area));
    const int du0 = s0.x - s2.x, du1 = s1.x - s2.x, dv0 = s0.y - s2.y, dv1 = s1.y - s2.y;
    Quotient u, v;
    u.setStep(std::int64_t(s.stepX[0]) * du0 + std::int64_t(s.stepX[1]) * du1, area);
    v.setStep(std::int64_t(s.stepX[0]) * dv0 + std::int64_t(s.stepX[1]) * dv1, area);
    Shade shade(s, c);
    const Uint32* texels = static_cast<const Uint32*>(t.texture->pixels);
    const std::int64_t stride = t.texture->pitch / 4, last = stride * t.texture->h - 1;
    const TriangleBlend mode = t.blend;
    auto texelAt = [&] {
        // Corners all on the far edge of the picture make SDL read past it (the next row's first texel,
        // or beyond the pixels); here such a read stays within them.
        const Uint32 texel = texels[std::clamp<std::int64_t>(v.q * stride + u.q, 0, last)];
        u.step();
        v.step();
        return texel;
    };
    if (uniform) {
        scanSpans(target, s, [&](const int* w, Uint32* d, int n) {
            u.start(std::int64_t(w[0]) * du0 + std::int64_t(w[1]) * du1 + baseU);
            v.start(std::int64_t(w[0]) * dv0 + std::int64_t(w[1]) * dv1 + baseV);
            constexpr int kChunk = 128;
            Uint32 run[kChunk];
            while (n > 0) {
                const int m = std::min(n, kChunk);
                for (int i = 0; i < m; ++i)
                    run[i] = texelAt();
                int done = 0;
#if defined(__SSE2__)
                done = putTexelsOneColour(d, run, m, mode, c[0]);
#endif
                for (int i = done; i < m; ++i)
                    putTexel(d + i, run[i], mode, tintColor, tintAlpha, c[0].r, c[0].g, c[0].b, c[0].a);
                d += m, n -= m;
            }
        });
        return;
    }
    scan(
        target, s,
        [&](const int* w) {
            u.start(std::int64_t(w[0]) * du0 + std::int64_t(w[1]) * du1 + baseU);
            v.start(std::int64_t(w[0]) * dv0 + std::int64_t(w[1]) * dv1 + baseV);
            shade.start(w);
        },
        [&](Uint32* d) {
            const Uint32 texel = texelAt();
            const Uint32 mr = Uint32(shade.ch[0].q), mg = Uint32(shade.ch[1].q), mb = Uint32(shade.ch[2].q),
                         ma = Uint32(shade.ch[3].q);
            shade.step();
            putTexel(d, texel, mode, tintColor, tintAlpha, mr, mg, mb, ma);
        });
}

} // namespace

bool drawTrianglesSoftware(SDL_Surface* target, const SoftwareTriangles& t) {
    if (!target || !t.xy || !t.colors || !t.indices || (t.texture && !t.uv))
        return false;
    if (!t.texture && t.blend == TriangleBlend::Add)
        return false;
    for (int i = 0; i + 2 < t.indexCount; i += 3) {
        Triangle tri;
        for (int k = 0; k < 3; ++k) {
            const int at = t.indices[i + k];
            tri.d[k] = {static_cast<int>(t.xy[2 * at]) << kFixedBits, static_cast<int>(t.xy[2 * at + 1])
                                                                          << kFixedBits};
            tri.c[k] = t.colors[at];
            if (t.texture)
                tri.s[k] = {static_cast<int>(t.uv[2 * at] * t.texture->w),
                            static_cast<int>(t.uv[2 * at + 1] * t.texture->h)};
        }
        if (t.texture)
            blitTriangle(target, t, tri);
        else
            fillTriangle(target, t, tri);
    }
    return true;
}

} // namespace eng
