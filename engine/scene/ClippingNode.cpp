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

// The children's pixels where the stencil covers (or, inverted, does not), within the screen rectangle
// the children draw in.
Ptr<Texture> ClippingNode::maskedLayer(const SDL_Rect& area) const {
    SDL_Surface* content = m_content->target();
    SDL_Surface* mask = m_mask->target();
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, area.w, area.h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out)
        return nullptr;
    const int threshold = static_cast<int>(m_alphaThreshold * 255);
    for (int y = 0; y < area.h; ++y) {
        const Uint8* c =
            static_cast<const Uint8*>(content->pixels) + (area.y + y) * content->pitch + area.x * 4;
        const Uint8* m = static_cast<const Uint8*>(mask->pixels) + (area.y + y) * mask->pitch + area.x * 4;
        Uint8* o = static_cast<Uint8*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < area.w; ++x, c += 4, m += 4, o += 4) {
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
    const SDL_Rect shown = m_content->recordedBounds();
    if (shown.w == 0 || (m_layer && key == m_layerKey)) {
        // Children that draw nothing show nothing, through any stencil; the same children through the
        // same stencil show the masked layer of the last frame.
        m_content->discardRecording();
        m_mask->discardRecording();
        if (shown.w == 0)
            m_layer = nullptr;
    } else {
        m_content->drawRecording();
        m_mask->drawRecording();
        m_layer = maskedLayer(shown);
        m_layerAt = shown;
    }
    m_layerKey = key;
    if (!m_layer)
        return;
    // Laid back where its pixels came from, in design points.
    const Size design = r.designSize();
    const float sx = design.width / float(r.pixelWidth()), sy = design.height / float(r.pixelHeight());
    const Rect box{m_layerAt.x * sx, design.height - float(m_layerAt.y + m_layerAt.h) * sy, m_layerAt.w * sx,
                   m_layerAt.h * sy};
    r.drawImage(m_layer.get(), {0, 0, float(m_layer->width()), float(m_layer->height())}, false, Affine{},
                box, {255, 255, 255, 255});
}

} // namespace eng
