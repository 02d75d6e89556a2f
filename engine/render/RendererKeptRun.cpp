// Which leading run of an offscreen frame's commands to keep the pixels of, taking them, and redrawing
// a rectangle from them where it meets their box.
#include "engine/base/Log.h"
#include "engine/render/DamageRegion.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/KeptRun.h"
#include "engine/render/SoftwareCopy.h"

#include <algorithm>

namespace eng {

namespace {
// Frames a run must have stayed unchanged before it is kept: a run that changes soon after costs a
// copy of its box for nothing.
constexpr std::size_t kSettleFrames = 8;
// Commands after the cover: fewer cost less to draw than to keep.
constexpr std::size_t kWorthKeeping = 4;
// The pixels the run draws over its box's, at least: a thinner run saves a redrawn pixel too little for
// the memory its box takes (the menu's and the map's runs draw a third of their boxes, the battle's
// board twice its own).
constexpr double kLeastDepth = 1;
} // namespace

bool Renderer::keptRunHolds(const KeptRun& run, std::size_t first, bool covered) const {
    if (run.first != first || run.cleared == covered || (run.cleared && run.clear != m_recordClear) ||
        run.end() > m_footprints.size())
        return false;
    for (std::size_t i = 0; i < run.end(); ++i)
        if (run.signatures[i] != m_footprints[i].signature)
            return false;
    return true;
}

void Renderer::planKeptRun(const std::vector<DrawCommand>& commands) {
    std::size_t first = 0;
    const bool covered = lastCover(commands, {0, 0, m_width, m_height}, 0, first);
    std::size_t stable = 0;
    if (m_shownValid && m_shownClear == m_recordClear)
        while (stable < m_shown.size() && stable < m_footprints.size() &&
               m_shown[stable].signature == m_footprints[stable].signature)
            ++stable;
    m_stableRuns.push_back(stable);
    if (m_stableRuns.size() > kSettleFrames)
        m_stableRuns.erase(m_stableRuns.begin());
    // A changed run (another screen, most often) frees its pixels at once.
    if (m_kept && !keptRunHolds(*m_kept, first, covered))
        m_kept.reset();
    if (m_stableRuns.size() < kSettleFrames)
        return;
    const std::size_t end = *std::min_element(m_stableRuns.begin(), m_stableRuns.end());
    // A kept run serves until it changes: a longer one that settled later was seen to change again
    // within frames in the battle, for two takings of the box.
    if (m_kept || end <= first + kWorthKeeping)
        return;
    auto run = std::make_unique<KeptRun>();
    run->first = first;
    run->cleared = !covered;
    run->clear = m_recordClear;
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < end; ++i) {
        run->signatures.push_back(m_footprints[i].signature);
        if (i < first || (covered && i == first))
            continue;
        if (commands[i].kind == DrawCommand::Kind::PushClip)
            open.push_back(i);
        else if (commands[i].kind == DrawCommand::Kind::PopClip && !open.empty())
            open.pop_back();
        const SDL_Rect& b = m_footprints[i].bounds;
        if (b.w <= 0 || b.h <= 0)
            continue;
        if (run->box.w == 0)
            run->box = b;
        else
            SDL_UnionRect(&run->box, &b, &run->box);
    }
    run->openClips = std::move(open);
    if (run->box.w == 0)
        return;
    double drawn = 0;
    for (std::size_t i = covered ? first + 1 : first; i < end; ++i)
        if (SDL_Rect part; SDL_IntersectRect(&m_footprints[i].bounds, &run->box, &part))
            drawn += double(part.w) * part.h;
    if (drawn < kLeastDepth * run->box.w * run->box.h)
        return;
    m_kept = std::move(run);
}

// No copy SDL stretches itself (see stretchedByDevice) from command `from` on reaches over the edge of
// `piece`: drawn under a clip cut to the piece, such a copy could pick other texels.
bool Renderer::cutsNoStretchedCopy(const SDL_Rect& piece, std::size_t from) const {
    for (std::size_t i = from; i < m_footprints.size(); ++i) {
        const Footprint& f = m_footprints[i];
        if (f.clipSensitive && SDL_HasIntersection(&f.bounds, &piece) && !rectHolds(piece, f.bounds))
            return false;
    }
    return true;
}

// Taking the run in a redrawn frame draws its whole box: worth it when the damage covers half of it.
bool Renderer::worthTakingKept(const std::vector<DrawCommand>& commands, const std::vector<SDL_Rect>& rects) {
    const SDL_Rect& box = m_kept->box;
    long inside = 0;
    for (const SDL_Rect& r : rects)
        if (SDL_Rect part; SDL_IntersectRect(&r, &box, &part))
            inside += long(part.w) * part.h;
    std::size_t hiddenAt = 0;
    return inside * 2 >= long(box.w) * box.h && cutsNoStretchedCopy(box, 0) &&
           !lastCover(commands, box, m_kept->end(), hiddenAt);
}

void Renderer::takeKeptPixels() {
    flush();
    SDL_RenderFlush(m_device);
    KeptRun& run = *m_kept;
    if (!run.pixels)
        run.pixels = SDL_CreateRGBSurfaceWithFormat(0, run.box.w, run.box.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!run.pixels) {
        log("kept pixels failed: %s", SDL_GetError());
        return;
    }
    const SDL_Rect to{0, 0, run.box.w, run.box.h};
    copySoftware(run.pixels, m_target, run.box, {0, 0, float(run.box.w), float(run.box.h)}, to,
                 CopyBlend::Replace);
    m_filled += double(run.box.w) * run.box.h;
    run.taken = true;
}

// `inner` lies in the kept box: its pixels are copied from the run's, then the commands after the run
// that meet it are drawn, under the clips the run left open.
void Renderer::redrawFromKept(const std::vector<DrawCommand>& commands, const SDL_Rect& inner) {
    const KeptRun& run = *m_kept;
    std::size_t hiddenAt = 0;
    if (lastCover(commands, inner, run.end(), hiddenAt)) {
        redrawRect(commands, inner, kNoTake);
        return;
    }
    m_redraw = inner;
    m_clips.clear();
    applyClip();
    SDL_RenderFlush(m_device);
    const SDL_Rect from{inner.x - run.box.x, inner.y - run.box.y, inner.w, inner.h};
    copySoftware(m_target, run.pixels, from, {float(inner.x), float(inner.y), float(inner.w), float(inner.h)},
                 inner, CopyBlend::Replace);
    m_filled += double(inner.w) * inner.h;
    for (std::size_t i : run.openClips)
        replay(commands[i]);
    for (std::size_t i = run.end(); i < commands.size(); ++i)
        if (commands[i].kind == DrawCommand::Kind::PushClip ||
            commands[i].kind == DrawCommand::Kind::PopClip ||
            SDL_HasIntersection(&m_footprints[i].bounds, &inner))
            replay(commands[i]);
    flush();
}

// `r` apart: its part in the kept box from the kept pixels (unless the box was drawn whole this frame),
// the rest as any rectangle; whole as any rectangle when a piece would cut a stretched copy.
void Renderer::redrawSplitByKeptBox(const std::vector<DrawCommand>& commands, const SDL_Rect& r,
                                    bool boxDrawn) {
    const SDL_Rect box = m_kept->box;
    SDL_Rect inner;
    if (!SDL_IntersectRect(&r, &box, &inner)) {
        redrawRect(commands, r, kNoTake);
        return;
    }
    const int r1 = r.x + r.w, b1 = r.y + r.h, i1 = inner.x + inner.w, j1 = inner.y + inner.h;
    const SDL_Rect pieces[] = {{r.x, r.y, r.w, inner.y - r.y},
                               {r.x, j1, r.w, b1 - j1},
                               {r.x, inner.y, inner.x - r.x, inner.h},
                               {i1, inner.y, r1 - i1, inner.h}};
    bool safe = boxDrawn || cutsNoStretchedCopy(inner, m_kept->end());
    for (const SDL_Rect& p : pieces)
        safe = safe && (p.w <= 0 || p.h <= 0 || cutsNoStretchedCopy(p, 0));
    if (!safe) {
        redrawRect(commands, r, kNoTake);
        return;
    }
    for (const SDL_Rect& p : pieces)
        if (p.w > 0 && p.h > 0)
            redrawRect(commands, p, kNoTake);
    if (!boxDrawn)
        redrawFromKept(commands, inner);
}

} // namespace eng
