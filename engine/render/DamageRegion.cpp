/*
 * Collects changed rectangles and keeps the list short. Both adding and growing end in
 * mergeCheap(), which joins pairs until no free merge is left and the count is within the limit.
 */
#include "engine/render/DamageRegion.h"

#include <limits>

namespace eng {

namespace {
long areaOf(const SDL_Rect& r) {
    return long(r.w) * r.h;
}

SDL_Rect unionOf(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// The pixels a merge would draw that the two rectangles apart would not.
long wasteOf(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    const long overlap = SDL_IntersectRect(&a, &b, &both) ? areaOf(both) : 0;
    return areaOf(unionOf(a, b)) - areaOf(a) - areaOf(b) + overlap;
}
} // namespace

bool rectHolds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

void DamageRegion::add(const SDL_Rect& r) {
    // Empty rectangles would only take up places in the list.
    if (r.w <= 0 || r.h <= 0)
        return;
    for (const SDL_Rect& q : m_rects)
        if (rectHolds(q, r))
            return;
    m_rects.push_back(r);
    mergeCheap();
}

bool DamageRegion::growToHold(const SDL_Rect& r) {
    bool grown = false;
    for (SDL_Rect& q : m_rects)
        if (SDL_HasIntersection(&q, &r) && !rectHolds(q, r)) {
            // The union may now overlap or touch its neighbours, hence the merge pass afterwards.
            q = unionOf(q, r);
            grown = true;
        }
    if (grown)
        mergeCheap();
    return grown;
}

long DamageRegion::area() const {
    long sum = 0;
    for (const SDL_Rect& r : m_rects)
        sum += areaOf(r);
    return sum;
}

// Two 10x10 squares side by side waste 0 and merge. With a 10 pixel gap the union is 300, the
// waste 100, and they stay apart unless there are too many.
void DamageRegion::mergeCheap() {
    for (;;) {
        long best = std::numeric_limits<long>::max();
        std::size_t bi = 0, bj = 0;
        for (std::size_t i = 0; i < m_rects.size(); ++i)
            for (std::size_t j = i + 1; j < m_rects.size(); ++j)
                if (const long waste = wasteOf(m_rects[i], m_rects[j]); waste < best)
                    best = waste, bi = i, bj = j;
        if (best > 0 && m_rects.size() <= m_max)
            return;
        m_rects[bi] = unionOf(m_rects[bi], m_rects[bj]);
        // bj is always the later index, so erasing it leaves the merged one in place.
        m_rects.erase(m_rects.begin() + static_cast<std::ptrdiff_t>(bj));
    }
}

} // namespace eng
