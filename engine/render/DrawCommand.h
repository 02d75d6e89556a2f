#pragma once
// One recorded call to the renderer, as it was made, so that it can be drawn later.

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <vector>

namespace eng {

struct DrawCommand {
    enum class Kind { Triangles, Image, Solid, PushClip, PopClip };
    Kind kind = Kind::Triangles;
    Ptr<Texture> texture;
    std::vector<Vertex> vertices; // Triangles
    std::vector<int> indices;     // Triangles
    std::vector<Vec2> polygon;    // Solid
    Rect source, box;             // Image: source and box; PushClip: the clip in box
    Affine world;                 // Image, Solid
    Color4B color;                // Image, Solid
    BlendMode blend = BlendMode::Normal;
    bool rotated = false, flipX = false, flipY = false;
};

} // namespace eng
