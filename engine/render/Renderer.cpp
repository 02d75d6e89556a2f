#include "engine/render/Renderer.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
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
    r->m_target = target;
    return r;
}

Renderer::Renderer(SDL_Renderer* device, int width, int height, Size design)
    : m_device(device), m_width(width), m_height(height), m_design(design) {}

Renderer::~Renderer() {
    if (m_target) {
        Texture::forgetDevice(m_device);
        SDL_DestroyRenderer(m_device);
        SDL_FreeSurface(m_target);
    }
}

Vec2 Renderer::toPixels(Vec2 p) const {
    return {p.x * m_width / m_design.width, (m_design.height - p.y) * m_height / m_design.height};
}

void Renderer::begin(Color4B clear) {
    m_drawCalls = 0;
    m_clips.clear();
    SDL_RenderSetClipRect(m_device, nullptr);
    SDL_SetRenderDrawColor(m_device, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(m_device);
}

void Renderer::flush() {
    if (m_indices.empty())
        return;
    SDL_Texture* tex = m_batchTexture ? m_batchTexture->deviceTexture(m_device) : nullptr;
    if (tex)
        SDL_SetTextureBlendMode(tex, m_batchBlend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    const int n = static_cast<int>(m_xy.size() / 2);
    SDL_RenderGeometryRaw(m_device, tex, m_xy.data(), sizeof(float) * 2, reinterpret_cast<SDL_Color*>(m_colors.data()),
                          sizeof(int), tex ? m_uv.data() : nullptr, sizeof(float) * 2, n, m_indices.data(),
                          static_cast<int>(m_indices.size()), sizeof(int));
    ++m_drawCalls;
    m_xy.clear();
    m_uv.clear();
    m_colors.clear();
    m_indices.clear();
}

void Renderer::drawTriangles(Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                             BlendMode blend) {
    if (vertices.empty() || indices.empty())
        return;
    if (texture != m_batchTexture || blend != m_batchBlend) {
        flush();
        m_batchTexture = texture;
        m_batchBlend = blend;
    }
    const int base = static_cast<int>(m_xy.size() / 2);
    for (const Vertex& v : vertices) {
        const Vec2 p = toPixels(v.pos);
        m_xy.push_back(p.x);
        m_xy.push_back(p.y);
        m_uv.push_back(v.uv.x);
        m_uv.push_back(v.uv.y);
        SDL_Color c{v.color.r, v.color.g, v.color.b, v.color.a};
        int packed;
        SDL_memcpy(&packed, &c, sizeof packed);
        m_colors.push_back(packed);
    }
    for (int i : indices)
        m_indices.push_back(base + i);
}

void Renderer::drawImage(Texture* texture, Rect source, bool rotated, const Affine& world, Rect box, Color4B color,
                         BlendMode blend, bool flipX, bool flipY) {
    if (!texture || color.a == 0)
        return;
    const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
    float u0 = source.minX() / tw, v0 = source.minY() / th;
    // A rotated frame is stored turned 90 degrees clockwise: its width runs down the sheet.
    float u1 = (source.minX() + (rotated ? source.size.height : source.size.width)) / tw;
    float v1 = (source.minY() + (rotated ? source.size.width : source.size.height)) / th;
    // Corners in local order: bottom-left, bottom-right, top-right, top-left.
    Vec2 uv[4];
    if (!rotated)
        uv[0] = {u0, v1}, uv[1] = {u1, v1}, uv[2] = {u1, v0}, uv[3] = {u0, v0};
    else
        uv[0] = {u0, v0}, uv[1] = {u0, v1}, uv[2] = {u1, v1}, uv[3] = {u1, v0};
    if (flipX)
        std::swap(uv[0], uv[1]), std::swap(uv[2], uv[3]);
    if (flipY)
        std::swap(uv[0], uv[3]), std::swap(uv[1], uv[2]);
    const Vec2 corners[4] = {{box.minX(), box.minY()}, {box.maxX(), box.minY()}, {box.maxX(), box.maxY()},
                             {box.minX(), box.maxY()}};
    std::vector<Vertex> v(4);
    for (int i = 0; i < 4; ++i)
        v[i] = {world.apply(corners[i]), color, uv[i]};
    drawTriangles(texture, v, {0, 1, 2, 0, 2, 3}, blend);
}

void Renderer::drawSolid(const std::vector<Vec2>& polygon, const Affine& world, Color4B color) {
    if (polygon.size() < 3 || color.a == 0)
        return;
    std::vector<Vertex> v;
    for (const Vec2& p : polygon)
        v.push_back({world.apply(p), color, {0, 0}});
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(polygon.size()); ++i)
        idx.insert(idx.end(), {0, i, i + 1});
    drawTriangles(nullptr, v, idx);
}

void Renderer::applyClip() {
    if (m_clips.empty()) {
        SDL_RenderSetClipRect(m_device, nullptr);
        return;
    }
    const Rect& c = m_clips.back();
    SDL_Rect r{static_cast<int>(c.minX()), static_cast<int>(c.minY()), std::max(0, static_cast<int>(c.size.width)),
               std::max(0, static_cast<int>(c.size.height))};
    if (r.w == 0 || r.h == 0)
        r = {-2, -2, 1, 1}; // an empty clip must hide everything; SDL reads 0 x 0 as "no clip"
    SDL_RenderSetClipRect(m_device, &r);
}

void Renderer::pushClip(Rect world) {
    flush();
    const Vec2 a = toPixels({world.minX(), world.maxY()}), b = toPixels({world.maxX(), world.minY()});
    Rect px{a.x, a.y, b.x - a.x, b.y - a.y};
    if (!m_clips.empty()) {
        const Rect& o = m_clips.back();
        const float x0 = std::max(px.minX(), o.minX()), y0 = std::max(px.minY(), o.minY());
        const float x1 = std::min(px.maxX(), o.maxX()), y1 = std::min(px.maxY(), o.maxY());
        px = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    m_clips.push_back(px);
    applyClip();
}

void Renderer::popClip() {
    flush();
    if (!m_clips.empty())
        m_clips.pop_back();
    applyClip();
}

void Renderer::end() {
    flush();
    m_batchTexture = nullptr;
    if (!m_target)
        SDL_RenderPresent(m_device);
}

bool Renderer::savePng(const std::string& path) {
    flush();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot)
        return false;
    bool ok = SDL_RenderReadPixels(m_device, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok)
        log("screenshot \"%s\" failed: %s", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

} // namespace eng
