#pragma once
// A rectangle of a picture with every row resampled across to the width it is drawn at (nearest
// texel, as SoftwareBlit samples a copy placed on whole pixels), each row cut into runs of opaque and
// of translucent pixels. A picture drawn at one size frame after frame is sampled once; its copies
// then move opaque runs whole and skip what is clear, without reading it.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

struct ScaledRows {
    struct Run {
        std::uint16_t begin, end; // columns
        bool opaque;
    };
    int width = 0;              // columns drawn
    std::vector<Uint32> pixels; // a row of `width` per source row
    std::vector<Run> runs;      // the non-clear runs of every row, row by row
    std::vector<int> rowRuns;   // runs of row r: rowRuns[r] .. rowRuns[r + 1]

    // `from` within the RGBA32 `source`, `width` columns (1 .. 65535), mirrored or not.
    static ScaledRows make(const SDL_Surface* source, SDL_Rect from, int width, bool flipX);
    // The runs alone of `from` at its own width, unmirrored: its pixels are the source's own.
    static ScaledRows runsOf(const SDL_Surface* source, SDL_Rect from);
    const Uint32* row(int r) const { return pixels.data() + std::size_t(r) * width; }
};

} // namespace eng
