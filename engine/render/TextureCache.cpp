/*
 * Loads pictures by asset name and keeps one shared texture for each normalised name. addImage
 * reads the file and, when its header gives a size, stores a deferred texture whose decoder reads
 * the file again; otherwise it decodes at once. Both ways go through decode, which leaves its
 * error text in SDL_image's error slot.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/ImageHeader.h"
#include "engine/render/JpegDecoder.h"

#include <SDL_image.h>
#include <filesystem>

namespace eng {

namespace {
// The first bytes decide, not the file's extension. A JPEG reaches SDL_image only when
// decodeJpegRGBA leaves it to that library.
SDL_Surface* decode(const std::vector<unsigned char>& bytes) {
    const bool jpeg = bytes.size() > 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
    if (jpeg) {
        JpegPixels pixels = decodeJpegRGBA(bytes.data(), bytes.size());
        if (pixels.surface || !pixels.leftToImageLibrary) {
            IMG_SetError("%s", pixels.error.c_str());
            return pixels.surface;
        }
    }
    // SDL reads these bytes in place, so they must outlive the load; the 1 makes IMG_Load_RW close
    // the stream.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return IMG_Load_RW(rw, 1);
}
} // namespace

TextureCache& TextureCache::instance() {
    static TextureCache c;
    return c;
}

std::string TextureCache::normalName(const std::string& name) {
    std::string normal = std::filesystem::path(name).lexically_normal().generic_string();
    // lexically_normal keeps a trailing slash, so "a/b/" becomes "a/b" here, while "/" alone
    // stays.
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    return normal;
}

Ptr<Texture> TextureCache::addImage(const std::string& spelled) {
    const std::string name = normalName(spelled);
    if (auto it = m_textures.find(name); it != m_textures.end())
        return it->second;
    auto bytes = FileUtils::instance().readBytes(name);
    if (!bytes || bytes->empty()) {
        ENG_FAIL("cannot read image \"" + name + "\"");
        return nullptr;
    }
    Ptr<Texture> t;
    if (auto size = readImageSize(bytes->data(), bytes->size())) {
        t = Texture::deferred(
            size->width, size->height,
            [name]() -> SDL_Surface* {
                // Captures the name rather than the bytes, so no compressed copy stays in memory.
                auto again = FileUtils::instance().readBytes(name);
                SDL_Surface* s = again && !again->empty() ? decode(*again) : nullptr;
                if (!s)
                    log("cannot decode image \"%s\": %s", name.c_str(), IMG_GetError());
                return s;
            },
            name);
    } else {
        t = Texture::fromSurface(decode(*bytes), name);
    }
    if (!t) {
        ENG_FAIL("cannot decode image \"" + name + "\": " + IMG_GetError());
        return nullptr;
    }
    // Only successes are stored, so a failed name is tried afresh next time.
    m_textures[name] = t;
    return t;
}

Ptr<Texture> TextureCache::get(const std::string& name) const {
    auto it = m_textures.find(normalName(name));
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference.
    std::erase_if(m_textures, [](const auto& kv) { return kv.second->refCount() == 1; });
}

} // namespace eng
