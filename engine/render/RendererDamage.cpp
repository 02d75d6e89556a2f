// Drawing a recorded frame into an offscreen target that still holds the last one: only the rectangles
// where the two frames' commands differ are drawn again, each under a clip of its own, so that the
// pixels come out exactly as drawing the whole frame would make them.
#include "engine/render/DamageRegion.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/KeptRun.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {

namespace {
constexpr SDL_Rect kHidden{-2, -2, 1, 1}; // as applyClip hides everything

// The part of a polygon on the side of a line x = limit (axis 0) or y = limit (axis 1) where the
// coordinate is at least (sign 1) or at most (sign -1) the limit.
std::vector<Vec2> cut(const std::vector<Vec2>& poly, int axis, float limit, float sign) {
    auto side = [&](Vec2 p) { return ((axis == 0 ? p.x : p.y) - limit) * sign; };
    std::vector<Vec2> out;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        const float sp = side(p), sq = side(q);
        if (sp >= 0)
            out.push_back(p);
        if ((sp >= 0) != (sq >= 0))
            out.push_back(p + (q - p) * (sp / (sp - sq)));
    }
    return out;
}

double areaOf(const std::vector<Vec2>& poly) {
    double twice = 0;
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        twice += double(p.x) * q.y - double(q.x) * p.y;
    }
    return std::abs(twice) / 2;
}
} // namespace

void Renderer::forgetShownFrame() {
    m_shownValid = false;
    m_shown.clear();
    m_damage.assign(1, SDL_Rect{0, 0, m_width, m_height});
}

SDL_Rect Renderer::withinRedraw(SDL_Rect r) const {
    if (!m_redrawing)
        return r;
    if (r.w <= 0 || r.h <= 0)
        r = {0, 0, m_width, m_height};
    SDL_Rect within;
    return SDL_IntersectRect(&r, &m_redraw, &within) ? within : kHidden;
}

void Renderer::countTriangle(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c) {
    const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
    const float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
    const float rx0 = float(m_redraw.x), rx1 = float(m_redraw.x + m_redraw.w);
    const float ry0 = float(m_redraw.y), ry1 = float(m_redraw.y + m_redraw.h);
    if (!m_redrawing || (x0 >= rx0 && x1 <= rx1 && y0 >= ry0 && y1 <= ry1)) {
        m_filled += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        return;
    }
    if (x1 <= rx0 || x0 >= rx1 || y1 <= ry0 || y0 >= ry1)
        return;
    std::vector<Vec2> poly{{a.x, a.y}, {b.x, b.y}, {c.x, c.y}};
    poly = cut(poly, 0, float(m_redraw.x), 1);
    poly = cut(poly, 0, float(m_redraw.x + m_redraw.w), -1);
    poly = cut(poly, 1, float(m_redraw.y), 1);
    poly = cut(poly, 1, float(m_redraw.y + m_redraw.h), -1);
    m_filled += areaOf(poly);
}

// The last command from `from` on that covers `r` with opaque pixels, drawn with no clip.
bool Renderer::lastCover(const std::vector<DrawCommand>& commands, const SDL_Rect& r, std::size_t from,
                         std::size_t& at) {
    for (std::size_t i = commands.size(); i-- > from;)
        if (!m_footprints[i].clipped && SDL_HasIntersection(&m_footprints[i].bounds, &r) &&
            coversRect(commands[i], r)) {
            at = i;
            return true;
        }
    return false;
}

void Renderer::drawWhole(const std::vector<DrawCommand>& commands) {
    const SDL_Rect all{0, 0, m_width, m_height};
    if (m_kept && m_kept->taken) {
        redraw(commands, {all});
        return;
    }
    std::size_t first = 0;
    const bool covered = lastCover(commands, all, 0, first);
    startFrame(m_recordClear, !covered);
    const std::size_t takeAt = m_kept ? m_kept->end() : kNoTake;
    for (std::size_t i = first; i <= commands.size(); ++i) {
        if (i == takeAt)
            takeKeptPixels();
        if (i < commands.size())
            replay(commands[i]);
    }
    end();
    m_damage.assign(1, all);
}

// False when the frame is better drawn whole: no frame to start from, or most of the target changed.
bool Renderer::damageSinceShown(std::vector<SDL_Rect>& rects) const {
    if (!m_shownValid || m_shownClear != m_recordClear)
        return false;
    const std::vector<Footprint>&was = m_shown, &now = m_footprints;
    // The two lists agree on a leading and a trailing run; in between, the commands outside the longest
    // run of them both frames drew in the same order: outside those commands' pixels the two frames draw
    // the same commands in the same order.
    std::size_t head = 0;
    while (head < was.size() && head < now.size() && was[head].signature == now[head].signature)
        ++head;
    std::size_t tail = 0;
    while (tail < was.size() - head && tail < now.size() - head &&
           was[was.size() - 1 - tail].signature == now[now.size() - 1 - tail].signature)
        ++tail;
    const std::size_t wasEnd = was.size() - tail, nowEnd = now.size() - tail;
    // Each rectangle costs a pass over the commands that touch it: a few large ones beat many tight ones
    // (measured on the battle's frames).
    constexpr std::size_t kMostRects = 4;
    DamageRegion region(kMostRects);
    const std::size_t a = wasEnd - head, b = nowEnd - head;
    constexpr std::size_t kMostCells = std::size_t(1) << 18; // bounds the matching's table
    if (a * b <= kMostCells) {
        // common[i * (b + 1) + j]: the longest common run of was[head + i ..] and now[head + j ..].
        std::vector<std::uint16_t> common((a + 1) * (b + 1), 0);
        auto at = [&](std::size_t i, std::size_t j) -> std::uint16_t& { return common[i * (b + 1) + j]; };
        for (std::size_t i = a; i-- > 0;)
            for (std::size_t j = b; j-- > 0;)
                at(i, j) = was[head + i].signature == now[head + j].signature
                               ? std::uint16_t(at(i + 1, j + 1) + 1)
                               : std::max(at(i + 1, j), at(i, j + 1));
        std::size_t i = 0, j = 0;
        while (i < a || j < b) {
            if (i < a && j < b && was[head + i].signature == now[head + j].signature)
                ++i, ++j;
            else if (j == b || (i < a && at(i + 1, j) >= at(i, j + 1)))
                region.add(was[head + i++].bounds);
            else
                region.add(now[head + j++].bounds);
        }
    } else if (wasEnd == nowEnd) {
        for (std::size_t i = head; i < nowEnd; ++i)
            if (was[i].signature != now[i].signature)
                region.add(was[i].bounds), region.add(now[i].bounds);
    } else {
        for (std::size_t i = head; i < wasEnd; ++i)
            region.add(was[i].bounds);
        for (std::size_t i = head; i < nowEnd; ++i)
            region.add(now[i].bounds);
    }
    for (bool grown = true; grown;) {
        grown = false;
        for (const Footprint& f : now)
            if (f.clipSensitive && region.growToHold(f.bounds))
                grown = true;
    }
    // Of the target's pixels, overlaps counted twice: in the battle, where the board's rectangles start
    // from kept pixels, 8 filled fewer than 6 or 10.
    constexpr long kWholeFromTenths = 8;
    if (region.area() * 10 > long(m_width) * m_height * kWholeFromTenths)
        return false;
    rects = region.rects();
    return true;
}

// Draws `r` from the last command that covers it, or from the clear; the kept run's pixels are taken
// from it before command `takeAt` when the drawing starts before that.
void Renderer::redrawRect(const std::vector<DrawCommand>& commands, const SDL_Rect& r, std::size_t takeAt) {
    m_redraw = r;
    std::size_t first = 0;
    const bool covered = lastCover(commands, r, 0, first);
    m_clips.clear();
    applyClip();
    if (!covered) {
        // As SDL clears a whole target: the colour written as it is, not blended.
        SDL_SetRenderDrawBlendMode(m_device, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_device, m_recordClear.r, m_recordClear.g, m_recordClear.b, m_recordClear.a);
        SDL_RenderFillRect(m_device, &r);
        m_filled += double(r.w) * r.h;
    }
    for (std::size_t i = first; i <= commands.size(); ++i) {
        if (i == takeAt)
            takeKeptPixels();
        if (i == commands.size())
            break;
        if (commands[i].kind == DrawCommand::Kind::PushClip ||
            commands[i].kind == DrawCommand::Kind::PopClip ||
            SDL_HasIntersection(&m_footprints[i].bounds, &r))
            replay(commands[i]);
    }
    flush();
}

void Renderer::redraw(const std::vector<DrawCommand>& commands, const std::vector<SDL_Rect>& rects) {
    startFrame(m_recordClear, false);
    m_redrawing = true;
    // A run not yet taken is taken from its whole box, drawn first as any rectangle, when the damage
    // redraws much of the box anyway; else a whole frame takes it.
    bool boxDrawn = false;
    if (m_kept && !m_kept->taken && worthTakingKept(commands, rects)) {
        redrawRect(commands, m_kept->box, m_kept->end());
        boxDrawn = m_kept->taken;
    }
    for (const SDL_Rect& r : rects)
        if (m_kept && m_kept->taken)
            redrawSplitByKeptBox(commands, r, boxDrawn);
        else
            redrawRect(commands, r, kNoTake);
    m_redrawing = false;
    m_clips.clear();
    applyClip();
    end();
    m_damage = rects;
}

} // namespace eng
