#include "engine/scene/ClippingNode.h"

#include "engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>

namespace eng {

namespace {
bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format)
        return false;
    const std::size_t row = static_cast<std::size_t>(a->w) * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                        static_cast<const Uint8*>(b->pixels) + y * b->pitch, row) != 0)
            return false;
    return true;
}
} // namespace

Ptr<ClippingNode> ClippingNode::create(Ptr<Node> stencil) {
    Ptr<ClippingNode> n(new ClippingNode);
    n->m_stencil = std::move(stencil);
    return n;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    if (m_stencil && !m_stencil->isRunning())
        m_stencil->onEnter();
}

void ClippingNode::onExit() {
    if (m_stencil && m_stencil->isRunning())
        m_stencil->onExit();
    Node::onExit();
}

bool ClippingNode::prepareLayers(const Renderer& screen) {
    const int w = screen.pixelWidth(), h = screen.pixelHeight();
    for (auto* layer : {&m_content, &m_mask})
        if (!*layer || (*layer)->pixelWidth() != w || (*layer)->pixelHeight() != h)
            *layer = Renderer::createOffscreen(w, h, screen.designSize());
    return m_content && m_mask;
}

void ClippingNode::visit(Renderer& r, const Affine& parentWorld, float parentOpacity, Color3B parentColor) {
    if (!isVisible())
        return;
    if (!m_stencil || !prepareLayers(r)) {
        // Without a stencil nothing is cut: an inverted clip shows everything, a plain one nothing.
        if (m_inverted || !m_stencil)
            Node::visit(r, parentWorld, parentOpacity, parentColor);
        return;
    }
    const Affine world = parentWorld * getNodeToParentTransform();
    m_content->begin({0, 0, 0, 0});
    Node::visit(*m_content, parentWorld, parentOpacity, parentColor);
    m_content->end();
    m_mask->begin({0, 0, 0, 0});
    m_stencil->visit(*m_mask, world, 1.0f, Color3B::white());
    m_mask->end();

    SDL_Surface* content = m_content->target();
    SDL_Surface* mask = m_mask->target();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, content->w, content->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out)
        return;
    const int threshold = static_cast<int>(m_alphaThreshold * 255);
    for (int y = 0; y < content->h; ++y) {
        const Uint8* c = static_cast<const Uint8*>(content->pixels) + y * content->pitch;
        const Uint8* m = static_cast<const Uint8*>(mask->pixels) + y * mask->pitch;
        Uint8* o = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < content->w; ++x, c += 4, m += 4, o += 4) {
            const bool covered = m[3] > threshold;
            const Uint8 a = covered != m_inverted ? c[3] : 0;
            // The content was blended over transparent black: take the alpha back out of its colour.
            for (int k = 0; k < 3; ++k)
                o[k] = a ? static_cast<Uint8>(std::min(255, c[k] * 255 / c[3])) : 0;
            o[3] = a;
        }
    }
    if (samePixels(m_layer ? m_layer->surface() : nullptr, out))
        SDL_FreeSurface(out);
    else
        m_layer = Texture::fromSurface(out, "clipping");
    if (!m_layer)
        return;
    const Size design = r.designSize();
    r.drawImage(m_layer.get(), {0, 0, float(m_layer->width()), float(m_layer->height())}, false, Affine{},
                {0, 0, design.width, design.height}, {255, 255, 255, 255});
}

} // namespace eng
