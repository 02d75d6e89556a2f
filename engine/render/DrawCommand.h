#pragma once
// One recorded call to the renderer, as it was made, so that it can be drawn later; and the pixels a
// window keeps from the leading commands that stay the same frame after frame.

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

struct SDL_Texture;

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

// On a window, whose pixels are not kept from frame to frame: the pixels of a run of leading commands
// that stayed the same (the backdrop, the board's frame) are kept in a texture, and later frames start
// from them instead of drawing the run again.
struct Renderer::PrefixCache {
    std::vector<std::uint64_t> lastFrame; // every command's signature, the last frame drawn
    std::vector<std::uint64_t> kept;      // the commands the kept pixels were drawn from
    std::size_t first = 0;                // the first of them drawn (the ones before lie under a cover)
    bool cleared = true;
    SDL_Texture* texture = nullptr;
};

} // namespace eng
