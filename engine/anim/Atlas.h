#pragma once
// The picture a skeleton's parts are cut from: one image and named rectangles of it (the .atlas text).

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

#include <string>
#include <vector>

namespace eng {

struct AtlasRegion {
    std::string name;
    Rect rect; // pixels, top-left origin
};

class Atlas : public Ref {
public:
    // Reads the atlas and loads its image beside it; null with the reason in *error when anything fails.
    static Ptr<Atlas> read(const std::string& file, std::string* error);

    // -1 when the atlas has no region of that name.
    int findRegion(const std::string& name) const;
    const AtlasRegion& region(int index) const { return m_regions[index]; }
    const std::vector<AtlasRegion>& regions() const { return m_regions; }
    Texture* getTexture() const { return m_texture.get(); }

private:
    Atlas() = default;
    bool parse(const std::string& text, const std::string& file, std::string* error);

    Ptr<Texture> m_texture;
    std::vector<AtlasRegion> m_regions;
};

} // namespace eng
