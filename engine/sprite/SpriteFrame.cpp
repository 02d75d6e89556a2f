/*
 * Builds a frame that shares ownership of its texture.
 */
#include "engine/sprite/SpriteFrame.h"

namespace eng {

Ptr<SpriteFrame> SpriteFrame::create(Ptr<Texture> texture, Rect rect, bool rotated, Vec2 offset,
                                     Size originalSize) {
    Ptr<SpriteFrame> f(new SpriteFrame);
    f->m_texture = std::move(texture);
    f->m_rect = rect;
    f->m_rotated = rotated;
    f->m_offset = offset;
    // Without an untrimmed size the frame counts as untrimmed and takes the size of its rectangle.
    f->m_originalSize = originalSize.width > 0 ? originalSize : rect.size;
    return f;
}

} // namespace eng
