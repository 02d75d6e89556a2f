#include "engine/scene/ClippingNode.h"

#include "engine/render/Texture.h"

#include <SDL.h>
#include <algorithm>

namespace eng {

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

// The children's pixels where the stencil covers (or, inverted, does not), as a picture of the screen.
Ptr<Texture> ClippingNode::maskedLayer() const {
    SDL_Surface* content = m_content->target();
    SDL_Surface* mask = m_mask->target();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, content->w, content->h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out)
        return nullptr;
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
    return Texture::fromSurface(out, "clipping");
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
    m_content->beginRecording({0, 0, 0, 0});
    Node::visit(*m_content, parentWorld, parentOpacity, parentColor);
    const std::uint64_t content = m_content->endRecording();
    m_mask->beginRecording({0, 0, 0, 0});
    m_stencil->visit(*m_mask, world, 1.0f, Color3B::white());
    const std::uint64_t mask = m_mask->endRecording();
    const LayerKey key{content, mask, m_inverted, m_alphaThreshold};
    if (m_layer && key == m_layerKey) {
        // The same children through the same stencil: the masked layer of the last frame stands.
        m_content->discardRecording();
        m_mask->discardRecording();
    } else {
        m_content->drawRecording();
        m_mask->drawRecording();
        m_layer = maskedLayer();
        m_layerKey = key;
    }
    if (!m_layer)
        return;
    const Size design = r.designSize();
    r.drawImage(m_layer.get(), {0, 0, float(m_layer->width()), float(m_layer->height())}, false, Affine{},
                {0, 0, design.width, design.height}, {255, 255, 255, 255});
}

} // namespace eng
