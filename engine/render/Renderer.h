#pragma once
// Turns the node tree into batched textured triangles on an SDL renderer: a window's or the software
// renderer of an offscreen surface. Input is in design points (y up); the viewport stretches the design
// area over the whole target (exact fit).

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <memory>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

class Texture;

enum class BlendMode { Normal, Additive };

struct Vertex {
    Vec2 pos; // design points, world space
    Color4B color;
    Vec2 uv; // 0..1, top-left origin
};

class Renderer {
public:
    // Offscreen: draws into a surface of its own with SDL's software renderer (no display needed).
    static std::unique_ptr<Renderer> createOffscreen(int width, int height, Size design);
    // Over a window's renderer (not owned).
    Renderer(SDL_Renderer* device, int width, int height, Size design);
    ~Renderer();

    void begin(Color4B clear);
    void drawTriangles(Texture* texture, const std::vector<Vertex>& vertices, const std::vector<int>& indices,
                       BlendMode blend = BlendMode::Normal);
    // A rectangle of a texture (pixels, top-left origin) over the local box (0, 0, size) mapped by world.
    void drawImage(Texture* texture, Rect source, bool rotated, const Affine& world, Rect box, Color4B color,
                   BlendMode blend = BlendMode::Normal, bool flipX = false, bool flipY = false);
    void drawSolid(const std::vector<Vec2>& polygon, const Affine& world, Color4B color);
    // Clipping to a world-space rectangle; nested clips intersect.
    void pushClip(Rect world);
    // Clips to a node's own box (0, 0, size) under its world transform.
    void pushClip(const Affine& world, Size size) {
        pushClip(world.applyToRect({0, 0, size.width, size.height}));
    }
    void popClip();
    void end();

    bool savePng(const std::string& path);
    int drawCalls() const { return m_drawCalls; }
    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    SDL_Renderer* device() const { return m_device; }
    Size designSize() const { return m_design; }
    // The pixels an offscreen renderer drew into (after end()); null for a window's renderer.
    SDL_Surface* target() const { return m_target; }

private:
    Vec2 toPixels(Vec2 p) const;
    void flush();

public:
    struct PixelVertex {
        float x, y, u, v, r, g, b, a;
    };

private:
    bool copyAxisAligned(Texture* texture, Rect source, const Affine& world, Rect box, Color4B color,
                         BlendMode blend, bool flipX, bool flipY);
    void emitTriangle(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c, float w, float h);
    void appendVertex(float x, float y, float u, float v, Color4B c);
    void applyClip();

    SDL_Renderer* m_device;
    SDL_Surface* m_target = nullptr; // offscreen only, owned
    int m_width, m_height;
    Size m_design;
    Texture* m_batchTexture = nullptr;
    BlendMode m_batchBlend = BlendMode::Normal;
    std::vector<float> m_xy, m_uv;
    std::vector<int> m_colors; // SDL_Color packed as ints
    std::vector<int> m_indices;
    std::vector<Rect> m_clips; // pixel rectangles
    int m_drawCalls = 0;
};

} // namespace eng
