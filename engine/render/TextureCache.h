#pragma once

#include "engine/render/Texture.h"

#include <map>
#include <string>

namespace eng {

class TextureCache {
public:
    static TextureCache& instance();
    // Loads a PNG or JPEG by asset name once, whatever the spelling of the name ("a/../b.png", "./b.png"
    // and "b.png" are one texture). Its size comes from the file's header; the pixels are decoded when
    // first drawn. A missing or unreadable file is reported and gives null.
    Ptr<Texture> addImage(const std::string& name);
    Ptr<Texture> get(const std::string& name) const;
    // A host that draws every frame (a window) has loading runs decode pictures before their first frame
    // (prepare); headless draws nothing, so it decodes only what it draws or shoots.
    void setDecodeAhead(bool on) { m_decodeAhead = on; }
    void prepare(Texture* texture) const {
        if (m_decodeAhead && texture)
            texture->surface();
    }
    void removeAllTextures();
    void removeUnusedTextures();
    std::size_t size() const { return m_textures.size(); }

    // The one spelling of a name the cache keeps.
    static std::string normalName(const std::string& name);

private:
    std::map<std::string, Ptr<Texture>> m_textures;
    bool m_decodeAhead = false;
};

} // namespace eng
