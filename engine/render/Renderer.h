#pragma once
// Turns the node tree into batched textured triangles on an SDL renderer: a window's or the software
// renderer of an offscreen surface. Input is in design points (y up); the viewport stretches the design
// area over the whole target (exact fit). A frame can also be recorded first and drawn only when its
// signature differs from the last one (see Director::drawSceneIfChanged); a recorded frame skips what a
// later opaque picture covers whole, and an offscreen renderer redraws only the rectangles where it differs
// from the frame its target still holds, starting from the kept pixels of the leading commands that stay
// (see KeptRun.h) where they draw. The renderer counts the pixels it fills, to measure overdraw.

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <SDL_rect.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class Texture;
struct DrawCommand;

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

    // Recording: the draw calls between these are kept rather than drawn, and summed up in a signature
    // that changes with anything that changes the picture (textures by serial, every coordinate, colour,
    // blend and clip).
    void beginRecording(Color4B clear);
    std::uint64_t endRecording();
    // Draws what was recorded as one frame (begin .. end), from the last command that covers the whole
    // target with opaque pixels; then forgets it. Offscreen, only the rectangles where it differs from
    // the last recorded frame drawn are redrawn, unless `whole` (or no such frame is in the target).
    void drawRecording(bool whole = false);
    void discardRecording();
    // After endRecording(): the target pixels the recorded commands may change (w == 0 for none).
    SDL_Rect recordedBounds() const;
    // The target pixels the last frame drawn may have changed: the whole target after begin() or a
    // whole redraw, none when a recording was discarded.
    const std::vector<SDL_Rect>& damage() const { return m_damage; }
    bool isRecording() const { return m_recording; }

    bool savePng(const std::string& path);
    int drawCalls() const { return m_drawCalls; }
    // Pixels written in the last frame, the clear included (triangles counted within the target, or the
    // rectangle being redrawn, not the clip), over the target's pixel count: 1 means each pixel was
    // filled once on average.
    double screensFilled() const { return m_filled / (double(m_width) * m_height); }
    int pixelWidth() const { return m_width; }
    int pixelHeight() const { return m_height; }
    SDL_Renderer* device() const { return m_device; }
    Size designSize() const { return m_design; }
    // The pixels an offscreen renderer drew into (after end()); null for a window's renderer.
    SDL_Surface* target() const { return m_target; }

private:
    Vec2 toPixels(Vec2 p) const;
    void flush();
    bool drawTrianglesHere(SDL_Texture* tex);
    bool copyHere(Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, bool solid, BlendMode blend);
    bool surfaceClip(SDL_Rect& out) const;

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
    void startFrame(Color4B clear, bool clearTarget);
    void countFill(float x0, float y0, float x1, float y1);
    // What one recorded command may show: its signature (the clip in force included) and the target
    // pixels it may change.
    struct Footprint {
        std::uint64_t signature = 0;
        SDL_Rect bounds{}; // within the target and the clip in force; none when w == 0
        bool clipped = false;
        bool clipSensitive = false; // see stretchedByDevice
    };
    Rect clipInPixels(Rect world, const Rect* outer) const;
    Footprint footprintOf(const DrawCommand& c, const Rect* clip) const;
    bool stretchedByDevice(const DrawCommand& c) const;
    bool coversRect(const DrawCommand& c, const SDL_Rect& r);
    void replay(const DrawCommand& c);
    void drawOnWindow(const std::vector<DrawCommand>& commands);
    void drawWhole(const std::vector<DrawCommand>& commands);
    bool damageSinceShown(std::vector<SDL_Rect>& rects) const;
    void redraw(const std::vector<DrawCommand>& commands, const std::vector<SDL_Rect>& rects);
    bool lastCover(const std::vector<DrawCommand>& commands, const SDL_Rect& r, std::size_t from,
                   std::size_t& at);
    static constexpr std::size_t kNoTake = ~std::size_t(0); // for takeAt: no kept pixels to take
    void redrawRect(const std::vector<DrawCommand>& commands, const SDL_Rect& r, std::size_t takeAt);
    struct KeptRun;
    void planKeptRun(const std::vector<DrawCommand>& commands);
    bool keptRunHolds(const KeptRun& run, std::size_t first, bool covered) const;
    bool cutsNoStretchedCopy(const SDL_Rect& piece, std::size_t from) const;
    bool worthTakingKept(const std::vector<DrawCommand>& commands, const std::vector<SDL_Rect>& rects);
    void takeKeptPixels();
    void redrawFromKept(const std::vector<DrawCommand>& commands, const SDL_Rect& inner);
    void redrawSplitByKeptBox(const std::vector<DrawCommand>& commands, const SDL_Rect& r, bool boxDrawn);
    void forgetShownFrame();
    SDL_Rect withinRedraw(SDL_Rect r) const;
    void countTriangle(const PixelVertex& a, const PixelVertex& b, const PixelVertex& c);
    struct PrefixCache;
    PrefixCache& prefixCache();
    void dropPrefixCache();
    bool keepPrefix(PrefixCache& cache, const std::vector<DrawCommand>& commands, std::size_t first,
                    std::size_t end, Color4B clear, bool clearTarget);
    void restorePrefix(PrefixCache& cache);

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
    double m_filled = 0;
    bool m_recording = false;
    Color4B m_recordClear;
    std::vector<DrawCommand> m_recorded;
    std::vector<Footprint> m_footprints; // of the recording
    std::vector<Footprint> m_shown;      // of the recorded frame the target holds
    bool m_shownValid = false;
    Color4B m_shownClear;
    bool m_redrawing = false;
    SDL_Rect m_redraw{}; // while redrawing: the rectangle drawing is limited to
    std::vector<SDL_Rect> m_damage;
    std::unique_ptr<PrefixCache> m_prefix; // a window's
    std::unique_ptr<KeptRun> m_kept;       // an offscreen renderer's
    std::vector<std::size_t> m_stableRuns; // the last frames' leading runs unchanged from the frame before
};

} // namespace eng
