#pragma once
// A copy of a rectangle of an RGBA picture into an RGBA surface, stretched with nearest sampling,
// tinted, faded and blended. SDL's own software copy takes a slow generic path whenever a copy is
// stretched or faded; this loop covers those cases for offscreen drawing.

#include "engine/base/Color.h"

#include <SDL.h>

namespace eng {

struct ScaledRows;

struct SoftwareBlit {
    const SDL_Surface* source = nullptr; // RGBA32
    SDL_Rect from{};                     // in the source
    SDL_FRect to{};                      // in the target, pixels
    bool flipX = false, flipY = false;
    Color4B tint{255, 255, 255, 255}; // colour and alpha multiplied in
    bool additive = false;
    SDL_Rect clip{}; // target pixels that may change; w or h 0 = the whole target
    // The rows of `from` already sampled across (flipX applied); only for `to` at whole pixels, as wide
    // as the rows.
    const ScaledRows* rows = nullptr;
};

void blitSoftware(SDL_Surface* target, const SoftwareBlit& blit);

} // namespace eng
