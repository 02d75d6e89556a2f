#pragma once
// Offscreen: the pixels a run of leading commands that stays frame after frame (a backdrop, a board's
// frame and tiles) leaves in the box those commands draw in over the last full cover. A rectangle
// redrawn there starts from a copy of them and draws only the commands after the run; outside the box
// the run shows the cover alone (or the clear), so nothing is kept there.

#include "engine/render/Renderer.h"

#include <SDL.h>
#include <cstdint>
#include <vector>

namespace eng {

struct Renderer::KeptRun {
    KeptRun() = default;
    KeptRun(const KeptRun&) = delete;
    KeptRun& operator=(const KeptRun&) = delete;
    ~KeptRun() {
        if (pixels)
            SDL_FreeSurface(pixels);
    }

    std::size_t end() const { return signatures.size(); }

    std::vector<std::uint64_t> signatures; // of the commands [0, end)
    std::size_t first = 0;                 // the last command among them that covers the whole target
    bool cleared = true;                   // none does: the run starts from the clear
    Color4B clear;
    std::vector<std::size_t> openClips; // the PushClip commands still open at the run's end
    SDL_Rect box{};
    SDL_Surface* pixels = nullptr; // box-sized, RGBA32, made when first taken
    bool taken = false;            // false until the pixels were copied from a frame drawn
};

} // namespace eng
