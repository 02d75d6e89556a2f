#include "engine/render/SoftwareBlit.h"

#include "engine/render/PixelMath.h"
#include "engine/render/ScaledRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace eng {

void blitSoftware(SDL_Surface* target, const SoftwareBlit& b) {
    if (!target || !b.source || b.from.w <= 0 || b.from.h <= 0 || b.to.w <= 0 || b.to.h <= 0 || b.tint.a == 0)
        return;
    int cx0 = 0, cy0 = 0, cx1 = target->w, cy1 = target->h;
    if (b.clip.w > 0 && b.clip.h > 0) {
        cx0 = std::max(cx0, b.clip.x), cy0 = std::max(cy0, b.clip.y);
        cx1 = std::min(cx1, b.clip.x + b.clip.w), cy1 = std::min(cy1, b.clip.y + b.clip.h);
    }
    // Pixel centres inside the destination rectangle, as the rasterisers count them.
    const int x0 = std::max(cx0, static_cast<int>(std::ceil(b.to.x - 0.5f)));
    const int x1 = std::min(cx1, static_cast<int>(std::ceil(b.to.x + b.to.w - 0.5f)));
    const int y0 = std::max(cy0, static_cast<int>(std::ceil(b.to.y - 0.5f)));
    const int y1 = std::min(cy1, static_cast<int>(std::ceil(b.to.y + b.to.h - 0.5f)));
    if (x0 >= x1 || y0 >= y1)
        return;
    const int tr = b.tint.r, tg = b.tint.g, tb = b.tint.b, ta = b.tint.a;
    const bool white = tr == 255 && tg == 255 && tb == 255 && ta == 255;
    // Inlined: a call per pixel costs as much as the pixel.
    auto put = [&](Uint8* d, const Uint8* s) __attribute__((always_inline)) {
        if (white && s[3] == 255 && !b.additive) {
            d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = 255;
            return;
        }
        const int a = white ? s[3] : mul255(s[3], ta);
        if (a == 0)
            return;
        const int r = white ? s[0] : mul255(s[0], tr);
        const int g = white ? s[1] : mul255(s[1], tg);
        const int bl = white ? s[2] : mul255(s[2], tb);
        if (b.additive) {
            d[0] = static_cast<Uint8>(std::min(255, d[0] + mul255(r, a)));
            d[1] = static_cast<Uint8>(std::min(255, d[1] + mul255(g, a)));
            d[2] = static_cast<Uint8>(std::min(255, d[2] + mul255(bl, a)));
        } else {
            const int keep = 255 - a;
            d[0] = static_cast<Uint8>(mul255(r, a) + mul255(d[0], keep));
            d[1] = static_cast<Uint8>(mul255(g, a) + mul255(d[1], keep));
            d[2] = static_cast<Uint8>(mul255(bl, a) + mul255(d[2], keep));
            d[3] = static_cast<Uint8>(a + mul255(d[3], keep));
        }
    };
    const float sy = b.from.h / b.to.h;
    auto sourceRow = [&](int y) {
        const int v = std::clamp(static_cast<int>((y + 0.5f - b.to.y) * sy), 0, b.from.h - 1);
        return b.flipY ? b.from.h - 1 - v : v;
    };
    if (b.rows) {
        const int left = static_cast<int>(b.to.x);
        for (int y = y0; y < y1; ++y) {
            const ScaledRows& rows = *b.rows;
            const int r = sourceRow(y);
            const Uint8* srow = reinterpret_cast<const Uint8*>(rows.row(r));
            Uint8* drow = static_cast<Uint8*>(target->pixels) + y * target->pitch + left * 4;
            const int lo = x0 - left, hi = x1 - left;
            for (int k = rows.rowRuns[r]; k < rows.rowRuns[r + 1]; ++k) {
                const int from = std::max<int>(lo, rows.runs[k].begin),
                          to = std::min<int>(hi, rows.runs[k].end);
                if (from >= to)
                    continue;
                if (rows.runs[k].opaque && white && !b.additive) {
                    std::memcpy(drow + from * 4, srow + from * 4, std::size_t(to - from) * 4);
                    continue;
                }
                for (int i = from; i < to; ++i)
                    put(drow + i * 4, srow + i * 4);
            }
        }
        return;
    }
    const float sx = b.from.w / b.to.w;
    std::vector<int> columns(static_cast<std::size_t>(x1 - x0));
    for (int x = x0; x < x1; ++x) {
        int u = static_cast<int>((x + 0.5f - b.to.x) * sx);
        u = std::clamp(u, 0, b.from.w - 1);
        columns[x - x0] = (b.flipX ? b.from.w - 1 - u : u) + b.from.x;
    }
    for (int y = y0; y < y1; ++y) {
        const Uint8* srow =
            static_cast<const Uint8*>(b.source->pixels) + (sourceRow(y) + b.from.y) * b.source->pitch;
        Uint8* d = static_cast<Uint8*>(target->pixels) + y * target->pitch + x0 * 4;
        for (int x = x0; x < x1; ++x, d += 4)
            put(d, srow + columns[x - x0] * 4);
    }
}

} // namespace eng
