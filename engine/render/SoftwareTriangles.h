#pragma once
// Triangles drawn straight into an RGBA32 surface, pixel for pixel as SDL's software renderer draws
// the same SDL_RenderGeometryRaw call (one triangle per three indices, none sharing a corner with the
// one before): corners cut to whole pixels at half-pixel precision, the top-left fill rule, nearest
// texels picked by integer barycentric weights, and SDL's blending arithmetic. SDL divides in 64 bits
// at every pixel; here the quotients are stepped along each row instead, and only the covered span of
// a row is visited.

#include <SDL.h>

namespace eng {

enum class TriangleBlend { None, Blend, Add }; // a texture's blend mode, or the renderer's for fills

struct SoftwareTriangles {
    const SDL_Surface* texture = nullptr; // RGBA32; null fills with the corner colours
    TriangleBlend blend = TriangleBlend::Blend;
    SDL_Rect clip{};                   // target pixels that may change (already within the target)
    const float* xy = nullptr;         // two per corner, target pixels
    const float* uv = nullptr;         // two per corner, 0..1 (textured only)
    const SDL_Color* colors = nullptr; // one per corner
    const int* indices = nullptr;      // three per triangle
    int indexCount = 0;
};

// False, drawing nothing, for what SDL would draw another way: fills that add.
bool drawTrianglesSoftware(SDL_Surface* target, const SoftwareTriangles& triangles);

} // namespace eng
