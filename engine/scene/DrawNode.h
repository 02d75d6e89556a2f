/*
 * Keeps a list of coloured polygons that is drawn again each time, so a shape added once stays
 * until clear.
 */
#pragma once
// Filled shapes drawn in the node's own space.

#include "engine/scene/Node.h"

#include <vector>

namespace eng {

class DrawNode : public Node {
public:
    static Ptr<DrawNode> create();
    void drawSolidRect(Vec2 origin, Vec2 destination, Color4B color);
    void drawSolidCircle(Vec2 center, float radius, Color4B color, int segments = 48);
    void drawSolidPolygon(const std::vector<Vec2>& points, Color4B color);
    void clear() { m_shapes.clear(); }
    std::size_t shapeCount() const { return m_shapes.size(); }
    std::string describe() const override { return "DrawNode"; }
    void draw(Renderer& r, const Affine& world, float opacity, Color3B color) override;

private:
    DrawNode() = default;
    // Rectangles and circles are stored as polygons too, their points in order around the outline.
    struct Shape {
        std::vector<Vec2> points;
        Color4B color;
    };
    // Painted front to back of the vector.
    std::vector<Shape> m_shapes;
};

} // namespace eng
