/*
 * Collects filled shapes as point lists and sends them to the renderer on each draw, in the order
 * they were added, so later shapes cover earlier ones.
 */
#include "engine/scene/DrawNode.h"

#include "engine/render/Renderer.h"

#include <cmath>
#include <numbers>

namespace eng {

Ptr<DrawNode> DrawNode::create() {
    return Ptr<DrawNode>(new DrawNode);
}

void DrawNode::drawSolidRect(Vec2 o, Vec2 d, Color4B color) {
    m_shapes.push_back({{{o.x, o.y}, {d.x, o.y}, {d.x, d.y}, {o.x, d.y}}, color});
}

void DrawNode::drawSolidCircle(Vec2 c, float radius, Color4B color, int segments) {
    Shape s{{}, color};
    // Fewer than three points would enclose no area.
    segments = segments < 3 ? 3 : segments;
    for (int i = 0; i < segments; ++i) {
        // Four segments give points at 0, 90, 180 and 270 degrees.
        const double a = 2 * std::numbers::pi * i / segments;
        s.points.push_back({c.x + radius * float(std::cos(a)), c.y + radius * float(std::sin(a))});
    }
    m_shapes.push_back(std::move(s));
}

void DrawNode::drawSolidPolygon(const std::vector<Vec2>& points, Color4B color) {
    m_shapes.push_back({points, color});
}

void DrawNode::draw(Renderer& r, const Affine& world, float opacity, Color3B tint) {
    for (const Shape& s : m_shapes) {
        // The tint scales each channel and truncates: 200 under a tint of 128 gives 100. Alpha is
        // rounded instead.
        const Color4B c{uint8_t(s.color.r * tint.r / 255), uint8_t(s.color.g * tint.g / 255),
                        uint8_t(s.color.b * tint.b / 255), uint8_t(s.color.a * opacity + 0.5f)};
        r.drawSolid(s.points, world, c);
    }
}

} // namespace eng
