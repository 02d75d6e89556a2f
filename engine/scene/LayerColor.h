#pragma once
// A full-screen (or sized) rectangle of one colour.

#include "engine/scene/Node.h"

namespace eng {

class LayerColor : public Node {
public:
    static Ptr<LayerColor> create(Color4B color);
    static Ptr<LayerColor> create(Color4B color, Size size);
    std::string describe() const override { return "LayerColor"; }
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;

private:
    LayerColor() = default;
};

} // namespace eng
