#pragma once
// Shows its children only where a stencil node draws (or, inverted, only where it does not): a dim
// layer with a hole over the spot a tutorial points at, for instance. The children and the stencil are
// drawn offscreen, the stencil's coverage masks the children, and the result is laid over the screen.

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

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

    Ptr<Node> m_stencil;
    bool m_inverted = false;
    float m_alphaThreshold = 0.05f;
    std::unique_ptr<Renderer> m_content, m_mask;
    // The picture laid over the screen, kept while its pixels stay the same: a frame that shows the same
    // then has the same signature, and a renderer that redraws only what changed leaves it alone.
    Ptr<Texture> m_layer;
};

} // namespace eng
