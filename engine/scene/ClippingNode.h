#pragma once
// Shows its children only where a stencil node draws (or, inverted, only where it does not): a dim
// layer with a hole over the spot a tutorial points at, for instance. The children and the stencil are
// drawn offscreen, the stencil's coverage masks the children, and the result is laid over the screen. The
// masked layer is made again only when the children or the stencil draw something else.

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

#include <SDL_rect.h>
#include <cstdint>
#include <memory>

namespace eng {

class ClippingNode : public Node {
public:
    static Ptr<ClippingNode> create(Ptr<Node> stencil = nullptr);

    void setStencil(Ptr<Node> stencil) { m_stencil = std::move(stencil); }
    Node* getStencil() const { return m_stencil.get(); }
    void setInverted(bool inverted) { m_inverted = inverted; }
    bool isInverted() const { return m_inverted; }
    // Stencil pixels with alpha above this (0..1) count as covered.
    void setAlphaThreshold(float t) { m_alphaThreshold = t; }

    std::string describe() const override { return "ClippingNode"; }
    void visit(Renderer& r, const Affine& parentWorld, float parentOpacity, Color3B parentColor) override;
    void onEnter() override;
    void onExit() override;

private:
    ClippingNode() = default;
    bool prepareLayers(const Renderer& screen);
    Ptr<Texture> maskedLayer(const SDL_Rect& area) const;

    struct LayerKey {
        std::uint64_t content = 0, mask = 0;
        bool inverted = false;
        float threshold = 0;
        bool operator==(const LayerKey&) const = default;
    };

    Ptr<Node> m_stencil;
    bool m_inverted = false;
    float m_alphaThreshold = 0.05f;
    std::unique_ptr<Renderer> m_content, m_mask;
    Ptr<Texture> m_layer;
    SDL_Rect m_layerAt{}; // target pixels the layer covers
    LayerKey m_layerKey;
};

} // namespace eng
