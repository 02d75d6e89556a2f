/*
 * Cuts the rows of a source rectangle into runs, so that later copies can pass over clear pixels.
 * Both entry points walk the rows top to bottom and hand each to cutRuns, which appends to the
 * shared run list and then records where the row ended. One resamples the pixels first and stores
 * them; the other reads the source in place and leaves the pixel list empty.
 */
#include "engine/render/ScaledRows.h"

#include <algorithm>

namespace eng {

namespace {
// The non-clear runs of one row, closing the row.
void cutRuns(const Uint32* px, int width, ScaledRows& s) {
    for (int i = 0; i < width;) {
        const Uint32 a = px[i] >> 24;
        int j = i + 1;
        if (a == 0) {
            while (j < width && (px[j] >> 24) == 0)
                ++j;
        } else {
            const bool opaque = a == 255;
            // Alphas 0, 255, 255, 128 give an opaque run 1..3 and a translucent run 3..4.
            while (j < width && (px[j] >> 24) != 0 && ((px[j] >> 24) == 255) == opaque)
                ++j;
            s.runs.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j), opaque});
        }
        i = j;
    }
    s.rowRuns.push_back(static_cast<int>(s.runs.size()));
}

const Uint32* sourceRow(const SDL_Surface* source, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(source->pixels) + y * source->pitch);
}
} // namespace

ScaledRows ScaledRows::make(const SDL_Surface* source, SDL_Rect from, int width, bool flipX) {
    ScaledRows s;
    s.width = width;
    const float sx = from.w / static_cast<float>(width);
    std::vector<int> columns(static_cast<std::size_t>(width));
    for (int i = 0; i < width; ++i) {
        // Samples at the column's centre: 4 texels drawn 8 wide make sx 0.5, so column 3 reads
        // int(3.5 * 0.5) = 1.
        const int u = std::clamp(static_cast<int>((i + 0.5f) * sx), 0, from.w - 1);
        columns[i] = (flipX ? from.w - 1 - u : u) + from.x;
    }
    s.pixels.resize(std::size_t(width) * from.h);
    // The leading 0 is row 0's start; with one entry added per row, the table ends at from.h + 1.
    s.rowRuns.push_back(0);
    for (int r = 0; r < from.h; ++r) {
        const Uint32* src = sourceRow(source, from.y + r);
        Uint32* out = s.pixels.data() + std::size_t(r) * width;
        for (int i = 0; i < width; ++i)
            out[i] = src[columns[i]];
        cutRuns(out, width, s);
    }
    return s;
}

ScaledRows ScaledRows::runsOf(const SDL_Surface* source, SDL_Rect from) {
    ScaledRows s;
    s.width = from.w;
    s.rowRuns.push_back(0);
    for (int r = 0; r < from.h; ++r)
        cutRuns(sourceRow(source, from.y + r) + from.x, from.w, s);
    return s;
}

} // namespace eng
