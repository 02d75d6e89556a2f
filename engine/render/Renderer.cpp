/*
 * Draws pictures, triangles, solid shapes and nested clips through an SDL renderer, turning design
 * points into target pixels. While recording, a draw call is only stored as a command. Otherwise
 * triangles gather in a batch that shares one texture and blend mode, and flush() sends it before
 * a direct copy or fill, a change of clip or the end of the frame, so the painting order holds.
 * Offscreen, much of the drawing writes the target surface directly, and SDL's own queue is
 * flushed first for the same reason.
 */
#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/KeptRun.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/SoftwareCopy.h"
#include "engine/render/SoftwareTriangles.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cmath>
#include <memory>

namespace eng {

std::unique_ptr<Renderer> Renderer::createOffscreen(int width, int height, Size design) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) {
        log("offscreen surface failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* device = SDL_CreateSoftwareRenderer(target);
    if (!device) {
        log("software renderer failed: %s", SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    auto r = std::make_unique<Renderer>(device, width, height, design);
    // A target that is set marks the renderer as offscreen and makes the destructor responsible
    // for both the device and the surface.
    r->m_target = target;
    return r;
}

Renderer::Renderer(SDL_Renderer* device, int width, int height, Size design)
    : m_device(device), m_width(width), m_height(height), m_design(design) {}

// The order matters offscreen: textures let go of the device while it still exists, and the
// surface goes last because the software renderer draws into it. A window's device is not owned
// and is left alone.
Renderer::~Renderer() {
    dropPrefixCache();
    if (m_target) {
        Texture::forgetDevice(m_device);
        SDL_DestroyRenderer(m_device);
        SDL_FreeSurface(m_target);
    }
}

// Flips y as well as scaling. With a 100 x 200 design on a 200 x 400 target, the point (10, 150)
// lands at (20, 100).
Vec2 Renderer::toPixels(Vec2 p) const {
    return {p.x * m_width / m_design.width, (m_design.height - p.y) * m_height / m_design.height};
}

void Renderer::begin(Color4B clear) {
    forgetShownFrame();
    startFrame(clear, true);
}

// Resets the counters and clips in either case. Without clearTarget the old pixels stay and the
// fill count starts at 0; with it the count starts at one whole target, so an empty frame reports
// 1 screen filled.
void Renderer::startFrame(Color4B clear, bool clearTarget) {
    m_drawCalls = 0;
    m_filled = 0;
    m_clips.clear();
    SDL_RenderSetClipRect(m_device, nullptr);
    if (!clearTarget)
        return;
    SDL_SetRenderDrawColor(m_device, clear.r, clear.g, clear.b, clear.a);
    if (m_target) {
        // Anything SDL still has queued would otherwise land on top of the cleared surface.
        SDL_RenderFlush(m_device);
        clearSoftware(m_target, {clear.r, clear.g, clear.b, clear.a});
    } else {
        SDL_RenderClear(m_device);
    }
    m_filled = double(m_width) * m_height;
}

// Counts only the part of a box within the target, the clip and the rectangle being redrawn. On a
// 100 x 100 target without a clip, a box from (-20, 0) to (50, 10) adds 50 * 10 = 500.
void Renderer::countFill(float x0, float y0, float x1, float y1) {
    float cx0 = 0, cy0 = 0, cx1 = float(m_width), cy1 = float(m_height);
    if (!m_clips.empty()) {
        const Rect& c = m_clips.back();
        cx0 = std::max(cx0, c.minX()), cy0 = std::max(cy0, c.minY());
        cx1 = std::min(cx1, c.maxX()), cy1 = std::min(cy1, c.maxY());
    }
    if (m_redrawing) {
        cx0 = std::max(cx0, float(m_redraw.x)), cy0 = std::max(cy0, float(m_redraw.y));
        cx1 = std::min(cx1, float(m_redraw.x + m_redraw.w)),
        cy1 = std::min(cy1, float(m_redraw.y + m_redraw.h));
    }
    const float w = std::min(x1, cx1) - std::max(x0, cx0), h = std::min(y1, cy1) - std::max(y0, cy0);
    // Both are tested because two negative sides would multiply into a positive area.
    if (w > 0 && h > 0)
        m_filled += double(w) * h;
}

void Renderer::flush() {
    if (m_indices.empty())
        return;
    SDL_Texture* tex =
        m_batchTexture ? m_batchTexture->deviceTexture(m_device, m_target != nullptr) : nullptr;
    const SDL_BlendMode blend = m_batchBlend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // Shapes without a picture take the device's drawing mode, which other calls leave behind.
    if (tex)
        SDL_SetTextureBlendMode(tex, blend);
    else
        SDL_SetRenderDrawBlendMode(m_device, blend);
    // The software path answers false for a case it does not handle, and then SDL gets the same
    // arrays.
    if (!m_target || !drawTrianglesHere(tex)) {
        const int n = static_cast<int>(m_xy.size() / 2);
        SDL_RenderGeometryRaw(m_device, tex, m_xy.data(), sizeof(float) * 2,
                              reinterpret_cast<SDL_Color*>(m_colors.data()), sizeof(int),
                              tex ? m_uv.data() : nullptr, sizeof(float) * 2, n, m_indices.data(),
                              static_cast<int>(m_indices.size()), sizeof(int));
    }
    ++m_drawCalls;
    // The batch texture and blend mode stay set, since drawTriangles() compares the next call with
    // them.
    m_xy.clear();
    m_uv.clear();
    m_colors.clear();
    m_indices.clear();
}

// The clip SDL's software renderer gives its surface (the clip applyClip set, within the target);
// false when it hides everything.
// The target pixels drawing may change now: the clip in force, within the rectangle being redrawn.
bool Renderer::surfaceClip(SDL_Rect& out) const {
    const SDL_Rect whole{0, 0, m_width, m_height};
    out = whole;
    if (!m_clips.empty()) {
        const Rect& c = m_clips.back();
        // Truncated to whole pixels as in applyClip(), so that direct drawing and SDL cut at the
        // same place. An empty clip needs no special rectangle here, because SDL_IntersectRect
        // answers false for it.
        const SDL_Rect r{static_cast<int>(c.minX()), static_cast<int>(c.minY()),
                         static_cast<int>(c.size.width), static_cast<int>(c.size.height)};
        if (!SDL_IntersectRect(&r, &whole, &out))
            return false;
    }
    const SDL_Rect limited = withinRedraw(out);
    return SDL_IntersectRect(&limited, &whole, &out);
}

// SDL's software geometry divides twice or more at every pixel; the same pixels are drawn here, into
// the offscreen surface, with the clip SDL would use.
bool Renderer::drawTrianglesHere(SDL_Texture* tex) {
    // False hands the batch back to flush() for SDL to draw. True means it is finished, which
    // includes a clip that hides all of it.
    SoftwareTriangles t;
    if (tex) {
        t.texture = m_batchTexture->surface();
        if (!t.texture)
            return false;
        t.blend = m_batchBlend == BlendMode::Additive ? TriangleBlend::Add : TriangleBlend::Blend;
    } else {
        // flush() has just set this mode on the device, so additive shapes without a picture end
        // up with SDL.
        SDL_BlendMode mode = SDL_BLENDMODE_NONE;
        SDL_GetRenderDrawBlendMode(m_device, &mode);
        if (mode != SDL_BLENDMODE_NONE && mode != SDL_BLENDMODE_BLEND)
            return false;
        t.blend = mode == SDL_BLENDMODE_NONE ? TriangleBlend::None : TriangleBlend::Blend;
    }
    SDL_RenderFlush(m_device); // what SDL queued lands in the surface first
    if (!surfaceClip(t.clip))
        return true;
    t.xy = m_xy.data();
    t.uv = m_uv.data();
    t.colors = reinterpret_cast<const SDL_Color*>(m_colors.data());
    t.indices = m_indices.data();
    t.indexCount = static_cast<int>(m_indices.size());
    return drawTrianglesSoftware(m_target, t);
}

namespace {
using PixelVertex = Renderer::PixelVertex;
// Mixes texture coordinates and colour along with the position, so a cut or halved triangle keeps
// its picture and gradient.
PixelVertex lerp(const PixelVertex& p, const PixelVertex& q, float t) {
    auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(p.x, q.x), mix(p.y, q.y), mix(p.u, q.u), mix(p.v, q.v),
            mix(p.r, q.r), mix(p.g, q.g), mix(p.b, q.b), mix(p.a, q.a)};
}

// A triangle cut by the target's four sides. A convex one gains at most a corner per side; room for
// twice the corners per side holds whatever rounding makes of a sliver.
struct Polygon {
    // Each cut adds at most two corners for every one it reads, so four cuts of a triangle stay
    // within 3 * 2 * 2 * 2 * 2 = 48.
    PixelVertex v[3 << 4];
    int n = 0;
};

// Cuts a polygon to the half plane where side(v) >= 0.
Polygon clipAgainst(const Polygon& poly, float (*side)(const PixelVertex&, float), float limit) {
    Polygon out;
    for (int i = 0; i < poly.n; ++i) {
        const PixelVertex& p = poly.v[i];
        const PixelVertex& q = poly.v[(i + 1) % poly.n];
        const float sp = side(p, limit), sq = side(q, limit);
        // Walks the edges p to q: a corner on the kept side is copied, and an edge that changes
        // sides adds its crossing point, which keeps the corners in order.
        if (sp >= 0)
            out.v[out.n++] = p;
        // The signs differ here, so the divisor cannot be zero. Against the left side, an edge
        // from x = -5 to x = 15 gives t = -5 / -20 = 0.25, which is x = 0.
        if ((sp >= 0) != (sq >= 0))
            out.v[out.n++] = lerp(p, q, sp / (sp - sq));
    }
    return out;
}

// This and the next three give the distance in pixels from one side of the target, negative
// outside it. The unused limit lets all four share the signature clipAgainst() takes.
float leftOf(const PixelVertex& v, float) {
    return v.x;
}
float rightOf(const PixelVertex& v, float w) {
    return w - v.x;
}
float topOf(const PixelVertex& v, float) {
    return v.y;
}
float bottomOf(const PixelVertex& v, float h) {
    return h - v.y;
}
} // namespace

// SDL's software rasteriser overflows its fixed-point texture steps on triangles that cover much of a
// big target from a big texture; halving every edge until it is short keeps it exact.
void Renderer::emitTriangle(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c, float w,
                            float h) {
    constexpr float kMaxEdge = 192;
    auto longer = [](const PixelVertex& p, const PixelVertex& q) {
        return std::abs(p.x - q.x) > kMaxEdge || std::abs(p.y - q.y) > kMaxEdge;
    };
    // Joining the midpoints gives four triangles with edges half as long. An edge spanning 500
    // pixels becomes 250 and then 125, so two rounds turn one triangle into 16.
    if (longer(a, b) || longer(b, c) || longer(c, a)) {
        const PixelVertex ab = lerp(a, b, 0.5f), bc = lerp(b, c, 0.5f), ca = lerp(c, a, 0.5f);
        emitTriangle(a, ab, ca, w, h);
        emitTriangle(ab, b, bc, w, h);
        emitTriangle(ca, bc, c, w, h);
        emitTriangle(ab, bc, ca, w, h);
        return;
    }
    countTriangle(a, b, c);
    // Positions take two floats per vertex, so half the size is the index the next vertex will
    // get.
    const int base = static_cast<int>(m_xy.size() / 2);
    // Clamping removes the small overshoot that rounding leaves after a cut. It also pins texture
    // coordinates to 0..1, so a picture cannot repeat. Adding 0.5 rounds the colour: 127.6 becomes
    // 128 rather than 127.
    for (const PixelVertex* v : {&a, &b, &c})
        appendVertex(
            std::clamp(v->x, 0.0f, w), std::clamp(v->y, 0.0f, h), std::clamp(v->u, 0.0f, 1.0f),
            std::clamp(v->v, 0.0f, 1.0f),
            {uint8_t(v->r + 0.5f), uint8_t(v->g + 0.5f), uint8_t(v->b + 0.5f), uint8_t(v->a + 0.5f)});
    m_indices.insert(m_indices.end(), {base, base + 1, base + 2});
}

void Renderer::appendVertex(float x, float y, float u, float v, Color4B c) {
    m_xy.push_back(x);
    m_xy.push_back(y);
    m_uv.push_back(u);
    m_uv.push_back(v);
    SDL_Color sc{c.r, c.g, c.b, c.a};
    int packed;
    // Copying the bytes keeps them in SDL_Color order on any machine, which the casts back to
    // SDL_Color in the drawing code rely on.
    SDL_memcpy(&packed, &sc, sizeof packed);
    m_colors.push_back(packed);
}

void Renderer::drawTriangles(Texture* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices, BlendMode blend) {
    if (vertices.empty() || indices.empty())
        return;
    // Recorded before the canDraw() test below, so whether the texture can be drawn is decided
    // when the command is drawn, not when it is recorded.
    if (m_recording) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Triangles;
        c.texture = texture;
        c.vertices = vertices;
        c.indices = indices;
        c.blend = blend;
        m_recorded.push_back(std::move(c));
        return;
    }
    if (texture && !texture->canDraw())
        return;
    // Consecutive calls with the same texture and blend mode share one draw call; a change of
    // either sends what was gathered.
    if (texture != m_batchTexture || blend != m_batchBlend) {
        flush();
        m_batchTexture = texture;
        m_batchBlend = blend;
    }
    const float w = static_cast<float>(m_width), h = static_cast<float>(m_height);
    std::vector<PixelVertex> px;
    px.reserve(vertices.size());
    for (const Vertex& v : vertices) {
        const Vec2 p = toPixels(v.pos);
        px.push_back({p.x, p.y, v.uv.x, v.uv.y, float(v.color.r), float(v.color.g), float(v.color.b),
                      float(v.color.a)});
    }
    // Triangles are cut to the target, so off-screen parts cost nothing; ones with no area are dropped.
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        Polygon poly;
        for (int k = 0; k < 3; ++k) {
            const int at = indices[i + k];
            // A bad index ends the whole call, but the triangles before it are already in the
            // batch and will be drawn.
            if (at < 0 || at >= static_cast<int>(px.size()))
                return;
            poly.v[poly.n++] = px[at];
        }
        const PixelVertex* t = poly.v;
        // Twice the signed area. Only its size is tested, so triangles of either winding are
        // drawn.
        const float area = (t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[2].x - t[0].x) * (t[1].y - t[0].y);
        if (std::abs(area) < 1e-3f)
            continue;
        // Most of the cutting work is avoided for a triangle whose corners all lie within the
        // target.
        bool inside = true;
        for (int k = 0; k < 3; ++k)
            inside = inside && t[k].x >= 0 && t[k].x <= w && t[k].y >= 0 && t[k].y <= h;
        if (!inside) {
            poly = clipAgainst(poly, leftOf, 0);
            poly = clipAgainst(poly, rightOf, w);
            poly = clipAgainst(poly, topOf, 0);
            poly = clipAgainst(poly, bottomOf, h);
            // Fewer than three corners are left when the triangle lies outside the target.
            if (poly.n < 3)
                continue;
        }
        // A triangle cut by straight sides stays convex, so a fan from its first corner fills it:
        // corners 0 to 3 give (0, 1, 2) and (0, 2, 3).
        for (int k = 1; k + 1 < poly.n; ++k)
            emitTriangle(poly.v[0], poly.v[k], poly.v[k + 1], w, h);
    }
}

// SDL's unscaled copy, drawn here into the offscreen surface (SDL's writes past the cache).
bool Renderer::copyHere(Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool solid,
                        BlendMode blend) {
    // False sends the caller on to SDL's copy, as for additive blending or a source rectangle that
    // reaches outside the texture's pixels.
    if (!m_target || blend == BlendMode::Additive)
        return false;
    const SDL_Surface* pixels = texture->surface();
    if (!pixels || src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 || src.x + src.w > pixels->w ||
        src.y + src.h > pixels->h)
        return false;
    const SDL_FRect whole{0, 0, float(m_width), float(m_height)};
    SDL_Rect clip;
    SDL_RenderFlush(m_device);
    // Nothing visible counts as drawn, so SDL is not asked to try again.
    if (!SDL_HasIntersectionF(&dst, &whole) || !surfaceClip(clip))
        return true;
    if (solid)
        return copySoftware(m_target, pixels, src, dst, clip, CopyBlend::Replace);
    return copySoftware(m_target, pixels, src, dst, clip, CopyBlend::Blend, texture->rowRuns(src));
}

bool Renderer::copyAxisAligned(Texture* texture, Rect source, const Affine& world, Rect box, Color4B color,
                               BlendMode blend, bool flipX, bool flipY) {
    // Rotation, skew or a collapsed side cannot be drawn as an upright copy. False makes
    // drawImage() fall back to triangles.
    if (world.b != 0 || world.c != 0 || world.a == 0 || world.d == 0)
        return false;
    // The y flip and negative scales can swap the two mapped corners, hence the minimum and the
    // absolute size for the destination.
    const Vec2 p0 = toPixels(world.apply({box.minX(), box.minY()}));
    const Vec2 p1 = toPixels(world.apply({box.maxX(), box.maxY()}));
    const SDL_FRect dst{std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x),
                        std::abs(p1.y - p0.y)};
    const SDL_Rect src{static_cast<int>(source.minX()), static_cast<int>(source.minY()),
                       static_cast<int>(source.size.width), static_cast<int>(source.size.height)};
    // Plain means untinted, fully opaque in colour and within half a pixel of the source size: a
    // 100 pixel wide source qualifies at 100.4 but not at 100.6.
    const bool plain = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255 &&
                       std::abs(dst.w - source.size.width) < 0.5f &&
                       std::abs(dst.h - source.size.height) < 0.5f;
    if (m_target && !plain) {
        // SDL's software copy is slow when stretched or faded; draw those straight into our surface.
        flush();
        SDL_RenderFlush(m_device); // what SDL queued lands in the surface before we write to it
        SoftwareBlit blit;
        blit.source = texture->surface();
        blit.from = src;
        blit.to = dst;
        // A negative scale already mirrors the picture, so together with a requested flip the two
        // cancel out.
        blit.flipX = flipX != (world.a < 0);
        blit.flipY = flipY != (world.d < 0);
        blit.tint = color;
        blit.additive = blend == BlendMode::Additive;
        // Placed on whole pixels, a copy's columns are the same every frame: sampled once.
        if (dst.x == std::floor(dst.x) && dst.w == std::floor(dst.w) && std::abs(dst.x) < 1e6f &&
            dst.w < 65536)
            blit.rows = texture->scaledRows(src, static_cast<int>(dst.w), blit.flipX);
        if (!m_clips.empty()) {
            const Rect& c = m_clips.back();
            blit.clip = {static_cast<int>(c.minX()), static_cast<int>(c.minY()),
                         std::max(1, static_cast<int>(c.size.width)),
                         std::max(1, static_cast<int>(c.size.height))};
        }
        blit.clip = withinRedraw(blit.clip);
        blitSoftware(m_target, blit);
        countFill(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
        ++m_drawCalls;
        return true;
    }
    SDL_Texture* tex = texture->deviceTexture(m_device, m_target != nullptr);
    if (!tex)
        return false;
    flush(); // keeps the order with what was batched before
    int flip = SDL_FLIP_NONE;
    if (flipX != (world.a < 0))
        flip |= SDL_FLIP_HORIZONTAL;
    if (flipY != (world.d < 0))
        flip |= SDL_FLIP_VERTICAL;
    // Colour, alpha and blend mode stay on the SDL texture between copies, so all three are set
    // every time.
    SDL_SetTextureColorMod(tex, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(tex, color.a);
    // An opaque picture at full alpha replaces what is below it, so no blending is needed.
    const bool solid = texture->isOpaque() && color.a == 255 && blend == BlendMode::Normal;
    SDL_SetTextureBlendMode(tex, solid                          ? SDL_BLENDMODE_NONE
                                 : blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                : SDL_BLENDMODE_BLEND);
    // The software renderer's plain copy is a direct blit; the flipping copy goes through temporaries.
    if (flip == SDL_FLIP_NONE && copyHere(texture, src, dst, solid, blend)) {
        countFill(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
        ++m_drawCalls;
        return true;
    }
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(m_device, tex, &src, &dst);
    else
        SDL_RenderCopyExF(m_device, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    countFill(dst.x, dst.y, dst.x + dst.w, dst.y + dst.h);
    ++m_drawCalls;
    return true;
}

void Renderer::drawImage(Texture* texture, Rect source, bool rotated, const Affine& world, Rect box,
                         Color4B color, BlendMode blend, bool flipX, bool flipY) {
    if (!texture || color.a == 0)
        return;
    if (m_recording) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Image;
        c.texture = texture;
        c.source = source;
        c.rotated = rotated;
        c.world = world;
        c.box = box;
        c.color = color;
        c.blend = blend;
        c.flipX = flipX;
        c.flipY = flipY;
        m_recorded.push_back(std::move(c));
        return;
    }
    if (!texture->canDraw())
        return;
    // Unrotated pictures take SDL's copy path, many times faster than triangles in software.
    if (!rotated && copyAxisAligned(texture, source, world, box, color, blend, flipX, flipY))
        return;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    // A rotated frame is stored turned 90 degrees clockwise: its width runs down the sheet.
    const float x0 = source.minX(), x1 = source.minX() + (rotated ? source.size.height : source.size.width);
    // A rotated 30 x 50 picture takes up 50 across and 30 down on the sheet, so width and height
    // trade places here.
    const float y0 = source.minY(), y1 = source.minY() + (rotated ? source.size.width : source.size.height);
    float u0 = x0 / tw, u1 = x1 / tw, v0 = y0 / th, v1 = y1 / th;
    // Corners in local order: bottom-left, bottom-right, top-right, top-left.
    Vec2 uv[4];
    if (!rotated)
        uv[0] = {u0, v1}, uv[1] = {u1, v1}, uv[2] = {u1, v0}, uv[3] = {u0, v0};
    else
        uv[0] = {u0, v0}, uv[1] = {u0, v1}, uv[2] = {u1, v1}, uv[3] = {u1, v0};
    // Swapping corners after the rotated case is settled makes the flips work in the picture's own
    // directions, however it is stored.
    if (flipX)
        std::swap(uv[0], uv[1]), std::swap(uv[2], uv[3]);
    if (flipY)
        std::swap(uv[0], uv[3]), std::swap(uv[1], uv[2]);
    const Vec2 corners[4] = {{box.minX(), box.minY()},
                             {box.maxX(), box.minY()},
                             {box.maxX(), box.maxY()},
                             {box.minX(), box.maxY()}};
    std::vector<Vertex> v(4);
    for (int i = 0; i < 4; ++i)
        v[i] = {world.apply(corners[i]), color, uv[i]};
    // Two triangles that share the diagonal from bottom-left to top-right.
    drawTriangles(texture, v, {0, 1, 2, 0, 2, 3}, blend);
}

void Renderer::drawSolid(const std::vector<Vec2>& polygon, const Affine& world, Color4B color) {
    if (polygon.size() < 3 || color.a == 0)
        return;
    if (m_recording) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::Solid;
        c.polygon = polygon;
        c.world = world;
        c.color = color;
        m_recorded.push_back(std::move(c));
        return;
    }
    std::vector<Vertex> v;
    for (const Vec2& p : polygon)
        v.push_back({world.apply(p), color, {0, 0}});
    // An upright box is filled as one rectangle instead of two triangles. Corners that share a
    // coordinate go through the same arithmetic, so exact comparison finds them equal; the two
    // cases are a first edge that runs across and one that runs up or down.
    if (polygon.size() == 4 && world.b == 0 && world.c == 0) {
        const Vec2 p0 = toPixels(world.apply(polygon[0])), p2 = toPixels(world.apply(polygon[2]));
        const Vec2 p1 = toPixels(world.apply(polygon[1])), p3 = toPixels(world.apply(polygon[3]));
        const bool box = (p0.x == p3.x && p1.x == p2.x && p0.y == p1.y && p2.y == p3.y) ||
                         (p0.y == p3.y && p1.y == p2.y && p0.x == p1.x && p2.x == p3.x);
        if (box) {
            // Triangles batched earlier have to be painted before this rectangle.
            flush();
            const SDL_FRect r{std::min(p0.x, p2.x), std::min(p0.y, p2.y), std::abs(p2.x - p0.x),
                              std::abs(p2.y - p0.y)};
            SDL_SetRenderDrawBlendMode(m_device, SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(m_device, color.r, color.g, color.b, color.a);
            SDL_RenderFillRectF(m_device, &r);
            countFill(r.x, r.y, r.x + r.w, r.y + r.h);
            ++m_drawCalls;
            return;
        }
    }
    std::vector<int> idx;
    // A fan from the first corner, which fits convex polygons: five corners give (0, 1, 2), (0, 2,
    // 3) and (0, 3, 4).
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    drawTriangles(nullptr, v, idx);
}

void Renderer::applyClip() {
    SDL_Rect r{0, 0, 0, 0};
    if (!m_clips.empty()) {
        const Rect& c = m_clips.back();
        // Sizes are cut to whole pixels, so a clip 0.6 pixels wide counts as empty and hides
        // everything.
        r = {static_cast<int>(c.minX()), static_cast<int>(c.minY()),
             std::max(0, static_cast<int>(c.size.width)), std::max(0, static_cast<int>(c.size.height))};
        if (r.w == 0 || r.h == 0)
            r = {-2, -2, 1, 1}; // an empty clip must hide everything; SDL reads 0 x 0 as "no clip"
    }
    r = withinRedraw(r);
    SDL_RenderSetClipRect(m_device, r.w > 0 ? &r : nullptr);
}

Rect Renderer::clipInPixels(Rect world, const Rect* outer) const {
    // With y flipped, the world's top-left corner (least x, greatest y) becomes the top-left in
    // pixels.
    const Vec2 a = toPixels({world.minX(), world.maxY()}), b = toPixels({world.maxX(), world.minY()});
    Rect px{a.x, a.y, b.x - a.x, b.y - a.y};
    if (outer) {
        const float x0 = std::max(px.minX(), outer->minX()), y0 = std::max(px.minY(), outer->minY());
        const float x1 = std::min(px.maxX(), outer->maxX()), y1 = std::min(px.maxY(), outer->maxY());
        // Clips that do not meet get size zero, not a negative one: an outer clip ending at 100
        // and an inner one starting at 120 give -20, which becomes 0.
        px = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    return px;
}

void Renderer::pushClip(Rect world) {
    if (m_recording) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::PushClip;
        c.box = world;
        m_recorded.push_back(std::move(c));
        return;
    }
    // What is batched so far belongs to the old clip and has to be drawn under it.
    flush();
    // Stored already cut by the clip around it, so the top of the stack alone is the clip in force
    // and popping it brings back the outer one.
    m_clips.push_back(clipInPixels(world, m_clips.empty() ? nullptr : &m_clips.back()));
    applyClip();
}

void Renderer::popClip() {
    if (m_recording) {
        DrawCommand c;
        c.kind = DrawCommand::Kind::PopClip;
        m_recorded.push_back(std::move(c));
        return;
    }
    flush();
    // A pop without a matching push is ignored.
    if (!m_clips.empty())
        m_clips.pop_back();
    applyClip();
}

void Renderer::end() {
    flush();
    // The pointer is not carried into the next frame, by which time the texture may be gone.
    m_batchTexture = nullptr;
    if (m_target)
        SDL_RenderFlush(m_device); // the frame lands in the surface now, not at some later read
    else
        SDL_RenderPresent(m_device);
}

bool Renderer::savePng(const std::string& path) {
    // Triangles still in the batch would be absent from the pixels read back.
    flush();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot)
        return false;
    bool ok =
        SDL_RenderReadPixels(m_device, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, path.c_str()) == 0;
    // SDL_image reports its errors through SDL_GetError too, so one message serves a failed read
    // and a failed write.
    if (!ok)
        log("screenshot \"%s\" failed: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace eng
