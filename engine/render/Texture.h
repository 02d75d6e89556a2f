#pragma once
// A picture held in memory (RGBA). The renderer uploads it to its device on first draw; headless runs
// that never draw still know every texture's size.

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

class Texture : public Ref {
public:
    // Takes ownership of the surface, converting it to RGBA32 when needed; null gives no texture.
    static Ptr<Texture> fromSurface(SDL_Surface* surface, const std::string& name);
    static Ptr<Texture> fromRGBA(const unsigned char* pixels, int width, int height, const std::string& name);

    int width() const { return m_width; }
    int height() const { return m_height; }
    Size size() const { return {float(m_width), float(m_height)}; }
    const std::string& name() const { return m_name; }
    SDL_Surface* surface() const { return m_surface; }
    // Every pixel fully opaque: it can be copied without blending.
    bool isOpaque() const { return m_opaque; }

    SDL_Texture* deviceTexture(SDL_Renderer* renderer);
    // The renderer's device is going away: forget every upload made to it.
    static void forgetDevice(SDL_Renderer* renderer);

    ~Texture() override;

private:
    Texture() = default;
    SDL_Surface* m_surface = nullptr;
    SDL_Texture* m_device = nullptr;
    SDL_Renderer* m_deviceOwner = nullptr;
    int m_width = 0, m_height = 0;
    bool m_opaque = false;
    std::string m_name;
};

} // namespace eng
