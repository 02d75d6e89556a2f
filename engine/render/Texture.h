#pragma once
// A picture held in memory (RGBA). The renderer uploads it to its device on first draw. A picture read
// from a file knows its size from the file's header and decodes its pixels only when they are needed (a
// draw or an offscreen copy); once uploaded to a window's device its pixels are dropped and decoded again
// only if that device goes away.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

struct SDL_Rect;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

struct ScaledRows;

class Texture : public Ref {
public:
    // Takes ownership of the surface, converting it to RGBA32 when needed; null gives no texture.
    static Ptr<Texture> fromSurface(SDL_Surface* surface, const std::string& name);
    static Ptr<Texture> fromRGBA(const unsigned char* pixels, int width, int height, const std::string& name);
    // A picture of a known size whose pixels `decode` makes on demand (null when it cannot); it may be
    // called again after the pixels were dropped.
    using Decoder = std::function<SDL_Surface*()>;
    static Ptr<Texture> deferred(int width, int height, Decoder decode, const std::string& name);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Size size() const { return {float(m_width), float(m_height)}; }
    const std::string& name() const { return m_name; }
    // Unique for the life of the program: two textures never share one, even at the same address.
    std::uint64_t serial() const { return m_serial; }
    // The pixels, decoded now if they are not in memory; null when decoding fails.
    SDL_Surface* surface();
    bool hasPixelsInMemory() const { return m_surface != nullptr; }
    // False for a picture whose pixels cannot be decoded: it draws nothing.
    bool canDraw() { return m_surface || m_device || surface(); }
    // Every pixel fully opaque: it can be copied without blending.
    bool isOpaque();
    // Every pixel of a rectangle (pixels, top-left origin) fully opaque. Answered from the pixels in
    // memory and remembered; false, without decoding again, when the pixels already went to a window.
    bool isOpaqueIn(Rect source);

    // A rectangle (within the picture) resampled across to `width` columns for offscreen copies, made
    // on first use and kept while the picture lives; null once all pictures hold a few MB of them.
    const ScaledRows* scaledRows(const SDL_Rect& from, int width, bool flipX);
    // The runs of a rectangle within the picture at its own width (ScaledRows::runsOf), kept alike;
    // null when the rectangle is not within the picture or its pixels cannot be read.
    const ScaledRows* rowRuns(const SDL_Rect& from);

    // `keepPixels`: an offscreen renderer reads the pixels again for its own copies (they then live in the
    // device texture, one copy for both); a window's does not.
    SDL_Texture* deviceTexture(SDL_Renderer* renderer, bool keepPixels = true);
    // The renderer's device is going away: forget every upload made to it.
    static void forgetDevice(SDL_Renderer* renderer);
    // Textures alive now: a long run whose count keeps growing leaks pictures.
    static std::size_t liveCount();

    ~Texture() override;

private:
    Texture();
    bool adopt(SDL_Surface* surface);
    SDL_Texture* sharePixels(SDL_Renderer* renderer);
    void releaseDevice();

    SDL_Surface* m_surface = nullptr;
    SDL_Texture* m_device = nullptr;
    SDL_Renderer* m_deviceOwner = nullptr;
    bool m_pixelsInDevice = false; // m_surface only describes pixels that m_device owns
    Decoder m_decode;
    int m_width = 0, m_height = 0;
    bool m_opaque = false;
    bool m_opacityKnown = false;
    bool m_decodeFailed = false;
    std::uint64_t m_serial;
    std::map<std::array<int, 4>, bool> m_opaqueRegions;
    std::map<std::array<int, 6>, std::unique_ptr<ScaledRows>> m_scaledRows;
    std::map<std::array<int, 4>, std::unique_ptr<ScaledRows>> m_rowRuns;
    std::size_t m_scaledPixels = 0;
    std::string m_name;
};

} // namespace eng
