#pragma once

#include "engine/render/Texture.h"

#include <map>
#include <string>

namespace eng {

class TextureCache {
public:
    static TextureCache& instance();
    // Loads a PNG or JPEG by asset name once; a missing or unreadable file is reported and gives null.
    Ptr<Texture> addImage(const std::string& name);
    Ptr<Texture> get(const std::string& name) const;
    void removeAllTextures();
    void removeUnusedTextures();
    std::size_t size() const { return m_textures.size(); }

private:
    std::map<std::string, Ptr<Texture>> m_textures;
};

} // namespace eng
