// Recording a frame, its signature and every command's footprint, and drawing it later from the last
// picture that hides all before it (on a window, from the kept pixels of the leading commands that stayed).
#include "engine/render/DrawCommand.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <type_traits>

namespace eng {

namespace {
class Signature {
public:
    // Hashes the bytes of the value as they lie in memory, so a struct with padding must be fed
    // field by field, as the helpers below do. Two values that compare equal but differ in bytes,
    // such as 0.0f and -0.0f, give different signatures, which costs a redraw but loses no change.
    template <typename T> void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        addBytes(&value, sizeof value);
    }
    // The length goes in first so that neighbouring lists cannot run together: {1, 2} then {3}
    // hashes differently from {1} then {2, 3}.
    template <typename T> void addAll(const std::vector<T>& values) {
        add(values.size());
        for (const T& v : values)
            add(v);
    }
    std::uint64_t value() const { return m_hash; }

private:
    void addBytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i)
            m_hash = (m_hash ^ p[i]) * 0x100000001b3ull; // FNV-1a
    }
    std::uint64_t m_hash = 0xcbf29ce484222325ull;
};

void addVec(Signature& s, Vec2 v) {
    s.add(v.x), s.add(v.y);
}
void addRect(Signature& s, const Rect& r) {
    addVec(s, r.origin), s.add(r.size.width), s.add(r.size.height);
}
void addAffine(Signature& s, const Affine& a) {
    for (float f : {a.a, a.b, a.c, a.d, a.tx, a.ty})
        s.add(f);
}
void addColor(Signature& s, Color4B c) {
    for (uint8_t ch : {c.r, c.g, c.b, c.a})
        s.add(ch);
}

// A command's signature covers the clip in force too: a changed clip changes what it shows.
std::uint64_t signatureOf(const DrawCommand& c, const Rect* clip) {
    Signature s;
    // The flag keeps a command without a clip apart from one with a clip, whose rectangle follows.
    s.add(clip != nullptr);
    if (clip)
        addRect(s, *clip);
    s.add(static_cast<int>(c.kind));
    s.add(c.texture ? c.texture->serial() : 0);
    s.add(static_cast<int>(c.blend));
    s.add(c.rotated), s.add(c.flipX), s.add(c.flipY);
    s.add(c.vertices.size());
    for (const Vertex& v : c.vertices) {
        addVec(s, v.pos), addVec(s, v.uv);
        addColor(s, v.color);
    }
    s.addAll(c.indices);
    s.add(c.polygon.size());
    for (Vec2 p : c.polygon)
        addVec(s, p);
    addRect(s, c.source), addRect(s, c.box);
    addAffine(s, c.world);
    addColor(s, c.color);
    return s.value();
}

// Whole pixels from a coordinate in pixels, within 0 .. limit.
int pixelIn(float v, int limit) {
    // The range is tested before the cast, since casting a float too large for an int is
    // undefined. With a limit of 800, -3 gives 0, 12.7 gives 12 and 1e12 gives 800; a NaN fails
    // the first test and gives 0.
    return v > 0 ? (v < float(limit) ? static_cast<int>(v) : limit) : 0;
}
} // namespace

void Renderer::beginRecording(Color4B clear) {
    m_recorded.clear();
    m_recordClear = clear;
    m_recording = true;
}

// Builds m_footprints index for index with m_recorded and folds each command's signature, in
// order, into the frame's, after the target size and clear colour. It must run before
// drawRecording, whose paths look up a command's footprint by its index. The commands themselves
// stay in m_recorded.
std::uint64_t Renderer::endRecording() {
    m_recording = false;
    Signature frame;
    frame.add(m_width), frame.add(m_height);
    addColor(frame, m_recordClear);
    m_footprints.clear();
    std::vector<Rect> clips; // as pushClip and popClip keep them
    for (const DrawCommand& c : m_recorded) {
        if (c.kind == DrawCommand::Kind::PushClip)
            clips.push_back(clipInPixels(c.box, clips.empty() ? nullptr : &clips.back()));
        else if (c.kind == DrawCommand::Kind::PopClip && !clips.empty())
            clips.pop_back();
        // Taken after the clip stack has changed: a PushClip counts as clipped by its own clip,
        // while the PopClip that closes the outermost clip counts as unclipped. That lets a
        // leading run in drawOnWindow end right after such a PopClip.
        m_footprints.push_back(footprintOf(c, clips.empty() ? nullptr : &clips.back()));
        frame.add(m_footprints.back().signature);
    }
    return frame.value();
}

SDL_Rect Renderer::recordedBounds() const {
    SDL_Rect all{0, 0, 0, 0};
    for (const Footprint& f : m_footprints)
        if (f.bounds.w > 0 && f.bounds.h > 0) {
            // A zero width means nothing has been joined yet; only boxes with a positive width get
            // here, so it cannot be mistaken for a real one. With no visible command the result
            // stays empty.
            if (all.w == 0)
                all = f.bounds;
            else
                SDL_UnionRect(&all, &f.bounds, &all);
        }
    return all;
}

Renderer::Footprint Renderer::footprintOf(const DrawCommand& c, const Rect* clip) const {
    Footprint f;
    f.signature = signatureOf(c, clip);
    f.clipped = clip != nullptr;
    // The box starts inside out so that the first point sets all four edges. A shape without
    // points leaves it so, and the check after the switch then takes the whole target.
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    auto include = [&](Vec2 world) {
        const Vec2 p = toPixels(world);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    };
    switch (c.kind) {
    case DrawCommand::Kind::Triangles:
        for (const Vertex& v : c.vertices)
            include(v.pos);
        break;
    case DrawCommand::Kind::Image:
        for (Vec2 corner : {Vec2{c.box.minX(), c.box.minY()}, Vec2{c.box.maxX(), c.box.minY()},
                            Vec2{c.box.maxX(), c.box.maxY()}, Vec2{c.box.minX(), c.box.maxY()}})
            include(c.world.apply(corner));
        break;
    case DrawCommand::Kind::Solid:
        for (Vec2 p : c.polygon)
            include(c.world.apply(p));
        break;
    case DrawCommand::Kind::PushClip:
    case DrawCommand::Kind::PopClip:
        // Clip commands leave before any bounds are worked out; the redraw loops test for their
        // kind and replay them wherever the rectangle lies.
        return f;
    }
    // Two pixels of margin for the rounding of every drawing path; a clip's edges round to a pixel
    // either way. Coordinates that are not numbers may land anywhere.
    if (!(x0 <= x1 && y0 <= y1))
        x0 = y0 = 0, x1 = float(m_width), y1 = float(m_height);
    // With a clip from 10.5 to 20.5 across a wider shape, this gives 9 to 22, and the margin below
    // makes it 7 to 24: a box 17 pixels wide.
    if (clip) {
        x0 = std::max(x0, std::floor(clip->minX()) - 1), y0 = std::max(y0, std::floor(clip->minY()) - 1);
        x1 = std::min(x1, std::ceil(clip->maxX()) + 1), y1 = std::min(y1, std::ceil(clip->maxY()) + 1);
    }
    const int px0 = pixelIn(std::floor(x0) - 2, m_width), py0 = pixelIn(std::floor(y0) - 2, m_height);
    const int px1 = pixelIn(std::ceil(x1) + 2, m_width), py1 = pixelIn(std::ceil(y1) + 2, m_height);
    // A shape wholly off the target has both edges clamped to the same limit, so it sets no bounds
    // and no redrawn rectangle meets it.
    if (px0 < px1 && py0 < py1)
        f.bounds = {px0, py0, px1 - px0, py1 - py0};
    // damageSinceShown grows its rectangles to hold such a command whole, and cutsNoStretchedCopy
    // refuses to split a rectangle across one.
    f.clipSensitive = stretchedByDevice(c);
    return f;
}

// SDL's own copy, which an offscreen renderer leaves the untinted pictures stretched by less than half
// a pixel, picks its texels within the clipped rectangle when it stretches at all: a part of such a
// copy redrawn under a smaller clip could show other texels, so it is redrawn whole or not at all.
bool Renderer::stretchedByDevice(const DrawCommand& c) const {
    if (c.kind != DrawCommand::Kind::Image || c.rotated || c.world.b != 0 || c.world.c != 0 ||
        c.color != Color4B{255, 255, 255, 255})
        return false;
    const Vec2 p0 = toPixels(c.world.apply({c.box.minX(), c.box.minY()}));
    const Vec2 p1 = toPixels(c.world.apply({c.box.maxX(), c.box.maxY()}));
    const float w = std::abs(p1.x - p0.x), h = std::abs(p1.y - p0.y);
    const bool nearlyUnstretched =
        std::abs(w - c.source.size.width) < 0.5f && std::abs(h - c.source.size.height) < 0.5f;
    // The sizes are compared as whole pixels. A source 10 wide drawn 9.7 wide truncates to 9 and
    // counts as stretched; drawn 10.3 wide it truncates to 10 and does not.
    return nearlyUnstretched && (static_cast<int>(w) != static_cast<int>(c.source.size.width) ||
                                 static_cast<int>(h) != static_cast<int>(c.source.size.height));
}

// Drops the frame undrawn. The damage is empty because the target did not change, and m_shown
// stays, so the next frame is still compared with the last one drawn.
void Renderer::discardRecording() {
    m_recording = false;
    m_recorded.clear();
    m_damage.clear();
}

// An opaque picture or box over every pixel of `r` (drawn with no clip): nothing before it shows there.
bool Renderer::coversRect(const DrawCommand& c, const SDL_Rect& r) {
    if (c.color.a != 255 || c.blend != BlendMode::Normal || c.world.b != 0 || c.world.c != 0)
        return false;
    Rect local;
    if (c.kind == DrawCommand::Kind::Image) {
        if (c.rotated || !c.texture || c.color != Color4B{255, 255, 255, 255} ||
            !c.texture->isOpaqueIn(c.source))
            return false;
        local = c.box;
    } else if (c.kind == DrawCommand::Kind::Solid && c.polygon.size() == 4) {
        // The corners may run round the box starting along either axis, hence two patterns. In
        // both, p0 and p2 are opposite corners, which is all the box below needs.
        const Vec2 p0 = c.polygon[0], p1 = c.polygon[1], p2 = c.polygon[2], p3 = c.polygon[3];
        const bool box = (p0.x == p3.x && p1.x == p2.x && p0.y == p1.y && p2.y == p3.y) ||
                         (p0.y == p3.y && p1.y == p2.y && p0.x == p1.x && p2.x == p3.x);
        if (!box)
            return false;
        local = {std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::abs(p2.x - p0.x), std::abs(p2.y - p0.y)};
    } else {
        return false;
    }
    const Vec2 a = toPixels(c.world.apply({local.minX(), local.minY()}));
    const Vec2 b = toPixels(c.world.apply({local.maxX(), local.maxY()}));
    // The copies round the far edge down by up to two pixels, except where it runs off the target.
    auto spans = [](float lo, float hi, int from, int to, int limit) {
        // For pixels 0 to 100 on a target 800 wide, a picture from 0 to 101 is refused and one
        // from 0 to 102 accepted. For the whole target, 0 to 800 is enough, as the far edge is
        // then the target's own.
        return lo <= float(from) && (hi >= float(to + 2) || (lo <= 0 && hi >= float(limit)));
    };
    // The world transform may mirror an axis, so the two mapped corners are put in order first.
    return spans(std::min(a.x, b.x), std::max(a.x, b.x), r.x, r.x + r.w, m_width) &&
           spans(std::min(a.y, b.y), std::max(a.y, b.y), r.y, r.y + r.h, m_height);
}

void Renderer::replay(const DrawCommand& c) {
    switch (c.kind) {
    case DrawCommand::Kind::Triangles:
        drawTriangles(c.texture.get(), c.vertices, c.indices, c.blend);
        break;
    case DrawCommand::Kind::Image:
        drawImage(c.texture.get(), c.source, c.rotated, c.world, c.box, c.color, c.blend, c.flipX, c.flipY);
        break;
    case DrawCommand::Kind::Solid:
        drawSolid(c.polygon, c.world, c.color);
        break;
    // Replaying clips through pushClip and popClip rebuilds the clip stack, so a pass that skips
    // other commands must still replay these.
    case DrawCommand::Kind::PushClip:
        pushClip(c.box);
        break;
    case DrawCommand::Kind::PopClip:
        popClip();
        break;
    }
}

Renderer::PrefixCache& Renderer::prefixCache() {
    if (!m_prefix)
        m_prefix = std::make_unique<PrefixCache>();
    return *m_prefix;
}

// Also forgets the last frame's signatures, so the next window frame finds no stable run and is
// drawn from its cover or the clear. It must run while the device exists, since SDL frees a
// renderer's textures along with it.
void Renderer::dropPrefixCache() {
    if (m_prefix && m_prefix->texture)
        SDL_DestroyTexture(m_prefix->texture);
    m_prefix.reset();
}

// Takes the commands out of m_recorded, so a recording is drawn once. A window goes its own way
// and leaves m_shown alone; an offscreen target is redrawn in parts unless `whole` is set or
// damageSinceShown declines.
void Renderer::drawRecording(bool whole) {
    std::vector<DrawCommand> commands;
    commands.swap(m_recorded);
    m_recording = false;
    if (!m_target) {
        drawOnWindow(commands);
        return;
    }
    // Comes before any drawing, as it compares m_shown with the new footprints and decides which
    // run, if any, the drawing below takes or starts from.
    planKeptRun(commands);
    std::vector<SDL_Rect> rects;
    if (!whole && damageSinceShown(rects))
        redraw(commands, rects);
    else
        drawWhole(commands);
    // Only now does the target hold this frame. The swap leaves the older footprints in
    // m_footprints until the next endRecording clears them.
    m_shown.swap(m_footprints);
    m_shownClear = m_recordClear;
    m_shownValid = true;
}

void Renderer::drawOnWindow(const std::vector<DrawCommand>& commands) {
    std::vector<std::uint64_t> signatures;
    signatures.reserve(m_footprints.size());
    for (const Footprint& f : m_footprints)
        signatures.push_back(f.signature);
    const SDL_Rect all{0, 0, m_width, m_height};
    std::size_t first = 0;
    bool covered = false;
    // The loop goes on to the end so that the last cover wins; everything before it is hidden.
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (!m_footprints[i].clipped && coversRect(commands[i], all))
            first = i, covered = true;
    PrefixCache& cache = prefixCache();
    // The longest run of leading commands the last frame had too, ending outside every clip.
    std::size_t stable = 0;
    // If the first 10 commands match and 7 to 9 lie inside a clip, the run ends at 7. Stopping
    // inside a clip would lose it, because the commands drawn after the kept pixels start with no
    // clip open.
    for (std::size_t i = 0;
         i < signatures.size() && i < cache.lastFrame.size() && signatures[i] == cache.lastFrame[i]; ++i)
        if (!m_footprints[i].clipped)
            stable = i + 1;
    cache.lastFrame = signatures;

    const std::size_t keptEnd = cache.kept.size();
    // A kept run that ends at or before the cover is no use, since the cover hides it. The size
    // test also keeps std::equal from reading past the new frame's signatures.
    const bool reuse = keptEnd > first && keptEnd <= signatures.size() && cache.first == first &&
                       cache.cleared == !covered &&
                       std::equal(cache.kept.begin(), cache.kept.end(), signatures.begin());
    // With the cover at command 2, the run must reach at least 7. A run that is the whole frame is
    // not kept either.
    constexpr std::size_t kWorthKeeping = 4; // commands: fewer cost less to draw than to keep
    std::size_t from = first;
    if (reuse) {
        startFrame(m_recordClear, false);
        restorePrefix(cache);
        from = keptEnd;
    } else if (stable > first + kWorthKeeping && stable < signatures.size()) {
        cache.kept.assign(signatures.begin(), signatures.begin() + static_cast<std::ptrdiff_t>(stable));
        cache.first = first;
        cache.cleared = !covered;
        // On success the frame is already started with the run's pixels in place, leaving the
        // commands from `stable` on. On failure `from` is still `first`, and the emptied list
        // stops the next frame from reusing pixels that were not made.
        if (keepPrefix(cache, commands, first, stable, m_recordClear, !covered))
            from = stable;
        else
            cache.kept.clear();
    } else {
        cache.kept.clear();
    }
    // Both other courses move `from` past `first`, so equality means that no frame has been
    // started yet.
    if (from == first)
        startFrame(m_recordClear, !covered);
    for (std::size_t i = from; i < commands.size(); ++i)
        replay(commands[i]);
    end();
    m_damage.assign(1, all);
}

// Draws commands [first, end) as the start of this frame and keeps the pixels they make.
bool Renderer::keepPrefix(PrefixCache& cache, const std::vector<DrawCommand>& commands, std::size_t first,
                          std::size_t end, Color4B clear, bool clearTarget) {
    int tw = 0, th = 0;
    if (cache.texture && (SDL_QueryTexture(cache.texture, nullptr, nullptr, &tw, &th) != 0 || tw != m_width ||
                          th != m_height)) {
        SDL_DestroyTexture(cache.texture);
        cache.texture = nullptr;
    }
    if (!cache.texture)
        cache.texture = SDL_CreateTexture(m_device, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          m_width, m_height);
    // Failing here comes before startFrame, so the caller can still draw the frame in the ordinary
    // way.
    if (!cache.texture || SDL_SetRenderTarget(m_device, cache.texture) != 0)
        return false;
    startFrame(clear, clearTarget);
    for (std::size_t i = first; i < end; ++i)
        replay(commands[i]);
    // Drawing still pending must reach the texture before the target changes back, or it would
    // land on the window.
    flush();
    SDL_SetRenderTarget(m_device, nullptr);
    // The window needs no clear, since the copy that follows overwrites all of it.
    startFrame(clear, false);
    restorePrefix(cache);
    return true;
}

void Renderer::restorePrefix(PrefixCache& cache) {
    // Without blending the kept pixels replace what is there; the window was not cleared, so
    // blending would let old pixels show through.
    SDL_SetTextureBlendMode(cache.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(m_device, cache.texture, nullptr, nullptr);
    // Set, not added to, so this must come before the remaining commands are replayed or their
    // count would be lost.
    m_filled = double(m_width) * m_height;
}

} // namespace eng
