#pragma once
// The target pixels a frame changed, kept as a few rectangles: each one added is merged into the others
// while merging wastes no area, and the cheapest pairs are merged whenever there are too many.

#include <SDL_rect.h>

#include <cstddef>
#include <vector>

namespace eng {

// Every pixel of `inner` lies in `outer`.
bool rectHolds(const SDL_Rect& outer, const SDL_Rect& inner);

class DamageRegion {
public:
    explicit DamageRegion(std::size_t maxRects) : m_max(maxRects) {}

    void add(const SDL_Rect& r);
    // Every rectangle that meets `r` grows to hold all of it; true when one grew.
    bool growToHold(const SDL_Rect& r);
    const std::vector<SDL_Rect>& rects() const { return m_rects; }
    // The rectangles' areas summed (overlaps counted twice).
    long area() const;

private:
    void mergeCheap();

    std::size_t m_max;
    std::vector<SDL_Rect> m_rects;
};

} // namespace eng
