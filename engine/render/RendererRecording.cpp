// Recording a frame, its signature, and drawing it later from the last picture that hides all before it.
#include "engine/render/DrawCommand.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace eng {

namespace {
class Signature {
public:
    template <typename T> void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        addBytes(&value, sizeof value);
    }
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

std::uint64_t signatureOf(const DrawCommand& c) {
    Signature s;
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

int depthChange(const DrawCommand& c) {
    return c.kind == DrawCommand::Kind::PushClip ? 1 : c.kind == DrawCommand::Kind::PopClip ? -1 : 0;
}
} // namespace

void Renderer::beginRecording(Color4B clear) {
    m_recorded.clear();
    m_recordClear = clear;
    m_recording = true;
}

std::uint64_t Renderer::endRecording() {
    m_recording = false;
    Signature frame;
    frame.add(m_width), frame.add(m_height);
    addColor(frame, m_recordClear);
    m_commandSignatures.clear();
    for (const DrawCommand& c : m_recorded) {
        m_commandSignatures.push_back(signatureOf(c));
        frame.add(m_commandSignatures.back());
    }
    return frame.value();
}

void Renderer::discardRecording() {
    m_recording = false;
    m_recorded.clear();
}

// An opaque picture or box over the whole target, drawn with no clip: nothing before it shows.
bool Renderer::coversTarget(const DrawCommand& c) {
    if (c.color.a != 255 || c.blend != BlendMode::Normal || c.world.b != 0 || c.world.c != 0)
        return false;
    Rect local;
    if (c.kind == DrawCommand::Kind::Image) {
        if (c.rotated || !c.texture || c.color != Color4B{255, 255, 255, 255} ||
            !c.texture->isOpaqueIn(c.source))
            return false;
        local = c.box;
    } else if (c.kind == DrawCommand::Kind::Solid && c.polygon.size() == 4) {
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
    return std::min(a.x, b.x) <= 0 && std::min(a.y, b.y) <= 0 && std::max(a.x, b.x) >= float(m_width) &&
           std::max(a.y, b.y) >= float(m_height);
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

void Renderer::dropPrefixCache() {
    if (m_prefix && m_prefix->texture)
        SDL_DestroyTexture(m_prefix->texture);
    m_prefix.reset();
}

void Renderer::drawRecording() {
    std::vector<DrawCommand> commands;
    commands.swap(m_recorded);
    m_recording = false;
    const std::vector<std::uint64_t>& signatures = m_commandSignatures;
    std::size_t first = 0;
    bool covered = false;
    int depth = 0;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        depth += depthChange(commands[i]);
        if (depth == 0 && coversTarget(commands[i]))
            first = i, covered = true;
    }
    PrefixCache& cache = prefixCache();
    // The longest run of leading commands the last frame had too, ending outside every clip.
    std::size_t stable = 0;
    depth = 0;
    for (std::size_t i = 0;
         i < signatures.size() && i < cache.lastFrame.size() && signatures[i] == cache.lastFrame[i]; ++i) {
        depth += depthChange(commands[i]);
        if (depth == 0)
            stable = i + 1;
    }
    cache.lastFrame = signatures;

    const std::size_t keptEnd = cache.kept.size();
    const bool reuse = keptEnd > first && keptEnd <= signatures.size() && cache.first == first &&
                       cache.cleared == !covered &&
                       std::equal(cache.kept.begin(), cache.kept.end(), signatures.begin());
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
        if (keepPrefix(cache, commands, first, stable, m_recordClear, !covered))
            from = stable;
        else
            cache.kept.clear();
    } else {
        cache.kept.clear();
    }
    if (from == first)
        startFrame(m_recordClear, !covered);
    for (std::size_t i = from; i < commands.size(); ++i)
        replay(commands[i]);
    end();
}

// Draws commands [first, end) as the start of this frame and keeps the pixels they make.
bool Renderer::keepPrefix(PrefixCache& cache, const std::vector<DrawCommand>& commands, std::size_t first,
                          std::size_t end, Color4B clear, bool clearTarget) {
    if (m_target) {
        startFrame(clear, clearTarget);
        for (std::size_t i = first; i < end; ++i)
            replay(commands[i]);
        flush();
        SDL_RenderFlush(m_device);
        const auto* p = static_cast<const unsigned char*>(m_target->pixels);
        cache.pixels.assign(p, p + static_cast<std::size_t>(m_target->pitch) * m_target->h);
        return true;
    }
    int tw = 0, th = 0;
    if (cache.texture && (SDL_QueryTexture(cache.texture, nullptr, nullptr, &tw, &th) != 0 || tw != m_width ||
                          th != m_height)) {
        SDL_DestroyTexture(cache.texture);
        cache.texture = nullptr;
    }
    if (!cache.texture)
        cache.texture = SDL_CreateTexture(m_device, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                          m_width, m_height);
    if (!cache.texture || SDL_SetRenderTarget(m_device, cache.texture) != 0)
        return false;
    startFrame(clear, clearTarget);
    for (std::size_t i = first; i < end; ++i)
        replay(commands[i]);
    flush();
    SDL_SetRenderTarget(m_device, nullptr);
    startFrame(clear, false);
    restorePrefix(cache);
    return true;
}

void Renderer::restorePrefix(PrefixCache& cache) {
    if (m_target) {
        SDL_RenderFlush(m_device);
        std::memcpy(m_target->pixels, cache.pixels.data(),
                    std::min(cache.pixels.size(), static_cast<std::size_t>(m_target->pitch) * m_target->h));
    } else {
        SDL_SetTextureBlendMode(cache.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(m_device, cache.texture, nullptr, nullptr);
    }
    m_filled = double(m_width) * m_height;
}

} // namespace eng
