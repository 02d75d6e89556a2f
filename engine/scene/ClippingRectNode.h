#pragma once
// Shows its children only inside its own box (0, 0, content size), mapped to the screen's axes.

#include "engine/scene/Node.h"

namespace eng {

class ClippingRectNode : public Node {
public:
    static Ptr<ClippingRectNode> create(Size size);
    void setClippingEnabled(bool e) { m_enabled = e; }
    bool isClippingEnabled() const { return m_enabled; }
    std::string describe() const override { return "ClippingRectNode"; }
    void visit(Renderer& r, const Affine& parentWorld, float parentOpacity, Color3B parentColor) override;

private:
    ClippingRectNode() = default;
    bool m_enabled = true;
};

} // namespace eng
