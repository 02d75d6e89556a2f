#include "engine/render/Texture.h"

#include <SDL.h>
#include <unordered_set>

namespace eng {

namespace {
std::unordered_set<Texture*>& liveTextures() {
    static std::unordered_set<Texture*> set;
    return set;
}
} // namespace

Ptr<Texture> Texture::fromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface)
        return nullptr;
    SDL_Surface* rgba = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba)
            return nullptr;
    }
    Ptr<Texture> t(new Texture);
    t->m_surface = rgba;
    t->m_width = rgba->w;
    t->m_height = rgba->h;
    t->m_name = name;
    t->m_opaque = true;
    for (int y = 0; y < rgba->h && t->m_opaque; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x)
            if (row[x * 4 + 3] != 255) {
                t->m_opaque = false;
                break;
            }
    }
    liveTextures().insert(t.get());
    return t;
}

Ptr<Texture> Texture::fromRGBA(const unsigned char* pixels, int width, int height, const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return nullptr;
    for (int y = 0; y < height; ++y)
        SDL_memcpy(static_cast<unsigned char*>(s->pixels) + y * s->pitch, pixels + y * width * 4, width * 4);
    return fromSurface(s, name);
}

SDL_Texture* Texture::deviceTexture(SDL_Renderer* renderer) {
    if (m_device && m_deviceOwner == renderer)
        return m_device;
    if (m_device)
        SDL_DestroyTexture(m_device);
    m_device = SDL_CreateTextureFromSurface(renderer, m_surface);
    m_deviceOwner = renderer;
    if (m_device)
        SDL_SetTextureBlendMode(m_device, SDL_BLENDMODE_BLEND);
    return m_device;
}

void Texture::forgetDevice(SDL_Renderer* renderer) {
    for (Texture* t : liveTextures())
        if (t->m_deviceOwner == renderer) {
            SDL_DestroyTexture(t->m_device);
            t->m_device = nullptr;
            t->m_deviceOwner = nullptr;
        }
}

Texture::~Texture() {
    liveTextures().erase(this);
    if (m_device)
        SDL_DestroyTexture(m_device);
    SDL_FreeSurface(m_surface);
}

} // namespace eng
