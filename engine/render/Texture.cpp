/*
 * Gives a picture its pixels when something asks for them, and moves them between a surface in
 * memory and one SDL device texture. Pixels enter through adopt, either at creation or from
 * surface(), which runs the stored decoder; deviceTexture uploads them and may then drop or share
 * them, until releaseDevice ends that upload. Opacity answers and resampled rows are kept per
 * texture, keyed by rectangle. The set of live textures, the serial counter and the scaled-pixel
 * total are shared by all textures without locking.
 */
#include "engine/render/Texture.h"

#include "engine/base/Log.h"
#include "engine/render/ScaledRows.h"

#include <SDL.h>
#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace eng {

namespace {
// Plain pointers that hold no reference: the constructor inserts and the destructor erases, so
// membership never keeps a texture alive.
std::unordered_set<Texture*>& liveTextures() {
    static std::unordered_set<Texture*> set;
    return set;
}

// Pixels held in every picture's ScaledRows.
std::size_t& scaledPixelsInAll() {
    static std::size_t pixels = 0;
    return pixels;
}

std::uint64_t nextSerial() {
    static std::uint64_t serial = 0;
    return ++serial;
}

// Consumes its argument: the surface comes back as it is or is freed after conversion, so on a
// null result the caller has nothing left to free.
SDL_Surface* toRGBA(SDL_Surface* surface) {
    if (!surface || surface->format->format == SDL_PIXELFORMAT_RGBA32)
        return surface;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}

// Bounds are half-open, and an empty rectangle counts as opaque. Alpha is byte 3 of an RGBA32
// pixel on either byte order.
bool allOpaque(const SDL_Surface* rgba, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        const Uint8* row = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = x0; x < x1; ++x)
            if (row[x * 4 + 3] != 255)
                return false;
    }
    return true;
}
} // namespace

Texture::Texture() : m_serial(nextSerial()) {
    liveTextures().insert(this);
}

// Overwrites m_surface without freeing it, so call it only while that is null. Opacity is measured
// the first time only and outlives dropped pixels.
bool Texture::adopt(SDL_Surface* surface) {
    SDL_Surface* rgba = toRGBA(surface);
    if (!rgba)
        return false;
    m_surface = rgba;
    if (!m_opacityKnown) {
        m_opaque = allOpaque(rgba, 0, 0, rgba->w, rgba->h);
        m_opacityKnown = true;
    }
    return true;
}

Ptr<Texture> Texture::fromSurface(SDL_Surface* surface, const std::string& name) {
    if (!surface)
        return nullptr;
    Ptr<Texture> t(new Texture);
    if (!t->adopt(surface))
        return nullptr;
    t->m_width = t->m_surface->w;
    t->m_height = t->m_surface->h;
    t->m_name = name;
    return t;
}

Ptr<Texture> Texture::fromRGBA(const unsigned char* pixels, int width, int height, const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s)
        return nullptr;
    // Row by row, because the source is tightly packed while the surface's pitch may include
    // padding.
    for (int y = 0; y < height; ++y)
        SDL_memcpy(static_cast<unsigned char*>(s->pixels) + y * s->pitch, pixels + y * width * 4, width * 4);
    return fromSurface(s, name);
}

Ptr<Texture> Texture::deferred(int width, int height, Decoder decode, const std::string& name) {
    if (width <= 0 || height <= 0 || !decode)
        return nullptr;
    Ptr<Texture> t(new Texture);
    t->m_width = width;
    t->m_height = height;
    t->m_decode = std::move(decode);
    t->m_name = name;
    return t;
}

SDL_Surface* Texture::surface() {
    if (m_surface || !m_decode || m_decodeFailed)
        return m_surface;
    SDL_Surface* decoded = m_decode();
    // The header's size has already been given out and bounds every rectangle check here, so a
    // picture of another size is refused.
    if (decoded && (decoded->w != m_width || decoded->h != m_height)) {
        log("image \"%s\" decodes to %d x %d, not the %d x %d its header gives", m_name.c_str(), decoded->w,
            decoded->h, m_width, m_height);
        SDL_FreeSurface(decoded);
        decoded = nullptr;
    }
    // A picture that fails once is not read again on every frame.
    m_decodeFailed = !adopt(decoded);
    return m_surface;
}

// May decode the picture. After a failed decode the answer stays false, and m_decodeFailed keeps
// surface() from trying again.
bool Texture::isOpaque() {
    if (!m_opacityKnown)
        surface();
    return m_opaque;
}

bool Texture::isOpaqueIn(Rect source) {
    if (isOpaque())
        return true;
    // Rounds outwards so partly touched pixels count: x from 2.3 to 5.1 gives x0 = 2 and x1 = 6,
    // columns 2 to 5.
    const int x0 = std::max(0, static_cast<int>(source.minX())),
              y0 = std::max(0, static_cast<int>(source.minY()));
    const int x1 = std::min(m_width, static_cast<int>(std::ceil(source.maxX())));
    const int y1 = std::min(m_height, static_cast<int>(std::ceil(source.maxY())));
    if (x0 >= x1 || y0 >= y1)
        return false;
    const std::array<int, 4> key{x0, y0, x1, y1};
    if (auto it = m_opaqueRegions.find(key); it != m_opaqueRegions.end())
        return it->second;
    // This false is not stored in m_opaqueRegions, so the real answer can still be found once the
    // pixels are back.
    if (!m_surface && m_device)
        return false;
    const SDL_Surface* pixels = surface();
    if (!pixels)
        return false;
    return m_opaqueRegions[key] = allOpaque(pixels, x0, y0, x1, y1);
}

const ScaledRows* Texture::scaledRows(const SDL_Rect& from, int width, bool flipX) {
    // 4 MB in all: every picture a screen draws at a size or two, little next to the pictures.
    constexpr std::size_t kBudget = std::size_t(1) << 20;
    const std::array<int, 6> key{from.x, from.y, from.w, from.h, width, flipX};
    if (auto it = m_scaledRows.find(key); it != m_scaledRows.end())
        return it->second.get();
    // The clamps keep a negative size from wrapping to a huge unsigned count. 1024 columns by 256
    // rows make 262144 pixels, a quarter of the budget; rows already made are found above even
    // when it is full.
    const std::size_t pixels = std::size_t(std::max(0, width)) * std::max(0, from.h);
    if (width <= 0 || width > 65535 || from.w <= 0 || from.h <= 0 || from.x < 0 || from.y < 0 ||
        from.x + from.w > m_width || from.y + from.h > m_height || scaledPixelsInAll() + pixels > kBudget)
        return nullptr;
    const SDL_Surface* source = surface();
    if (!source)
        return nullptr;
    // Recorded here as well as in the total, so the destructor gives back exactly what this
    // texture took.
    m_scaledPixels += pixels;
    scaledPixelsInAll() += pixels;
    auto made = std::make_unique<ScaledRows>(ScaledRows::make(source, from, width, flipX));
    return (m_scaledRows[key] = std::move(made)).get();
}

// These runs are not charged to the scaled-pixel budget.
const ScaledRows* Texture::rowRuns(const SDL_Rect& from) {
    const std::array<int, 4> key{from.x, from.y, from.w, from.h};
    if (auto it = m_rowRuns.find(key); it != m_rowRuns.end())
        return it->second.get();
    if (from.w <= 0 || from.w > 65535 || from.h <= 0 || from.x < 0 || from.y < 0 ||
        from.x + from.w > m_width || from.y + from.h > m_height)
        return nullptr;
    const SDL_Surface* source = surface();
    if (!source)
        return nullptr;
    return (m_rowRuns[key] = std::make_unique<ScaledRows>(ScaledRows::runsOf(source, from))).get();
}

// Holds one upload at a time: asking with another renderer releases the first. On a hit keepPixels
// has no effect.
SDL_Texture* Texture::deviceTexture(SDL_Renderer* renderer, bool keepPixels) {
    if (m_device && m_deviceOwner == renderer)
        return m_device;
    // Must come before surface() is read, since releasing can replace m_surface.
    releaseDevice();
    m_deviceOwner = renderer;
    SDL_Surface* pixels = surface();
    if (!pixels)
        return nullptr;
    m_device = keepPixels ? sharePixels(renderer) : SDL_CreateTextureFromSurface(renderer, pixels);
    if (!m_device)
        return nullptr;
    SDL_SetTextureBlendMode(m_device, SDL_BLENDMODE_BLEND);
    // Only a picture with a decoder can get its pixels back, so others keep them.
    if (!keepPixels && m_decode) {
        SDL_FreeSurface(m_surface);
        m_surface = nullptr;
    }
    return m_device;
}

// A software renderer keeps a texture's pixels in memory of its own, and the offscreen copies read ours:
// one copy of them serves both. A streaming texture hands out where its pixels live.
SDL_Texture* Texture::sharePixels(SDL_Renderer* renderer) {
    SDL_Texture* device =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
    if (!device)
        return SDL_CreateTextureFromSurface(renderer, m_surface);
    void* shared = nullptr;
    int pitch = 0;
    SDL_Surface* view = nullptr;
    // The pixels are copied in first; the lock only serves to learn their address and pitch.
    if (SDL_UpdateTexture(device, nullptr, m_surface->pixels, m_surface->pitch) == 0 &&
        SDL_LockTexture(device, nullptr, &shared, &pitch) == 0) {
        SDL_UnlockTexture(device);
        view =
            SDL_CreateRGBSurfaceWithFormatFrom(shared, m_width, m_height, 32, pitch, SDL_PIXELFORMAT_RGBA32);
    }
    // m_surface is still untouched here, so an ordinary upload can take over.
    if (!view) {
        SDL_DestroyTexture(device);
        return SDL_CreateTextureFromSurface(renderer, m_surface);
    }
    SDL_FreeSurface(m_surface);
    m_surface = view;
    m_pixelsInDevice = true;
    return device;
}

// Before a device texture goes, pixels that live in it are copied back into memory of our own.
void Texture::releaseDevice() {
    if (m_pixelsInDevice && m_surface) {
        // Copied before the device texture is destroyed, because m_surface points into its memory.
        // If the copy fails, m_surface becomes null and only a decoder can bring the pixels back.
        SDL_Surface* own = SDL_DuplicateSurface(m_surface);
        SDL_FreeSurface(m_surface);
        m_surface = own;
        if (!own)
            log("image \"%s\" lost its pixels with its renderer: %s", m_name.c_str(), SDL_GetError());
    }
    m_pixelsInDevice = false;
    if (m_device)
        SDL_DestroyTexture(m_device);
    m_device = nullptr;
    m_deviceOwner = nullptr;
}

// Call it while the renderer still exists: SDL_DestroyRenderer frees the renderer's textures
// itself, and the pointers kept here would dangle.
void Texture::forgetDevice(SDL_Renderer* renderer) {
    for (Texture* t : liveTextures())
        if (t->m_deviceOwner == renderer)
            t->releaseDevice();
}

std::size_t Texture::liveCount() {
    return liveTextures().size();
}

Texture::~Texture() {
    liveTextures().erase(this);
    scaledPixelsInAll() -= m_scaledPixels;
    SDL_FreeSurface(m_surface); // only the description when the pixels live in the device texture
    if (m_device)
        SDL_DestroyTexture(m_device);
}

} // namespace eng
