/*
 * Resolves a picture name to a sprite frame. A named frame is the one held by the frame cache,
 * while an image file gets a new frame on each call, covering the whole of its texture.
 */
#include "engine/ui/ImageSource.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace eng::ui {

Ptr<SpriteFrame> loadImageFrame(const std::string& name, TextureResType type) {
    if (name.empty())
        return nullptr;
    if (type == TextureResType::Frame) {
        SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(name);
        if (!frame)
            ENG_FAIL("no sprite frame \"" + name + "\"");
        return frame;
    }
    Ptr<Texture> texture = TextureCache::instance().addImage(name);
    if (!texture)
        return nullptr;
    return SpriteFrame::create(texture, {0, 0, float(texture->width()), float(texture->height())});
}

} // namespace eng::ui
