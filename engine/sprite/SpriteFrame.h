#pragma once
// A named rectangle of a texture, with the trim offset and untrimmed size that sheet tools record.

#include "engine/render/Texture.h"

namespace eng {

class SpriteFrame : public Ref {
public:
    static Ptr<SpriteFrame> create(Ptr<Texture> texture, Rect rect, bool rotated = false, Vec2 offset = {},
                                   Size originalSize = {});
    Texture* getTexture() const { return m_texture.get(); }
    Rect getRect() const { return m_rect; } // in the sheet, pixels, top-left origin, unrotated size
    bool isRotated() const { return m_rotated; }
    Vec2 getOffset() const { return m_offset; } // trimmed centre relative to the untrimmed centre, y up
    Size getOriginalSize() const { return m_originalSize; }

private:
    SpriteFrame() = default;
    Ptr<Texture> m_texture;
    Rect m_rect;
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

} // namespace eng
