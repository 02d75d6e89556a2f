#include "engine/render/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

#include <SDL_image.h>

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache c;
    return c;
}

Ptr<Texture> TextureCache::addImage(const std::string& name) {
    if (auto it = m_textures.find(name); it != m_textures.end())
        return it->second;
    auto bytes = FileUtils::instance().readBytes(name);
    if (!bytes || bytes->empty()) {
        ENG_FAIL("cannot read image \"" + name + "\"");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    Ptr<Texture> t = Texture::fromSurface(IMG_Load_RW(rw, 1), name);
    if (!t) {
        ENG_FAIL("cannot decode image \"" + name + "\": " + IMG_GetError());
        return nullptr;
    }
    m_textures[name] = t;
    return t;
}

Ptr<Texture> TextureCache::get(const std::string& name) const {
    auto it = m_textures.find(name);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeAllTextures() {
    m_textures.clear();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(m_textures, [](const auto& kv) { return kv.second->refCount() == 1; });
}

} // namespace eng
