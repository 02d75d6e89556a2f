/*
 * Draws a sprite frame scaled to the node's content size. Whole textures are wrapped in a frame
 * covering all of them, so files, textures and named frames share one drawing path. Setting a
 * frame also sets the content size.
 */
#include "engine/sprite/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/TextureCache.h"
#include "engine/sprite/SpriteFrameCache.h"

namespace eng {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Sprite> Sprite::create() {
    return Ptr<Sprite>(new Sprite);
}

Ptr<Sprite> Sprite::create(const std::string& file) {
    Ptr<Sprite> s = create();
    s->setTexture(file);
    return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name) {
    Ptr<Sprite> s = create();
    s->setSpriteFrame(name);
    return s;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    Ptr<Sprite> s = create();
    s->setSpriteFrame(frame);
    return s;
}

Ptr<Sprite> Sprite::createWithTexture(Ptr<Texture> texture) {
    Ptr<Sprite> s = create();
    s->setTexture(std::move(texture));
    return s;
}

bool Sprite::setTexture(const std::string& file) {
    Ptr<Texture> t = TextureCache::instance().addImage(file);
    // A failed load passes null on, which removes the current picture.
    setTexture(t);
    return t != nullptr;
}

void Sprite::setTexture(Ptr<Texture> texture) {
    if (!texture) {
        m_frame = nullptr;
        return;
    }
    // Measured before the move below empties the pointer.
    const Rect all{0, 0, float(texture->width()), float(texture->height())};
    // m_frame takes its own reference before the temporary Ptr dies at the end of the statement.
    setSpriteFrame(SpriteFrame::create(std::move(texture), all).get());
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    m_frame = frame;
    // Replaces any size set by hand; to stretch a sprite, set its size after its frame.
    setContentSize(frame ? frame->getOriginalSize() : Size{});
}

bool Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* f = SpriteFrameCache::instance().getSpriteFrameByName(name);
    // An unknown name leaves the former picture in place.
    if (!f) {
        ENG_FAIL("no sprite frame \"" + name + "\"");
        return false;
    }
    setSpriteFrame(f);
    return true;
}

void Sprite::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    if (!m_frame)
        return;
    const Rect src = m_frame->getRect();
    const Size full = m_frame->getOriginalSize();
    // The trimmed rectangle sits at its offset from the centre of the untrimmed picture.
    const float x = (full.width - src.size.width) / 2 + m_frame->getOffset().x;
    const float y = (full.height - src.size.height) / 2 + m_frame->getOffset().y;
    const Size content = getContentSize();
    // Stretches by content size over untrimmed size. A 60 by 40 trim of a 100 by 80 picture with
    // offset (5, -10) sits at (25, 10); at content width 200 its box starts at x 50 and is 120
    // wide. An empty size falls back to 1 to avoid dividing by zero.
    const float sx = full.width > 0 ? content.width / full.width : 1,
                sy = full.height > 0 ? content.height / full.height : 1;
    const Rect box{x * sx, y * sy, src.size.width * sx, src.size.height * sy};
    const Color4B c{color.r, color.g, color.b, static_cast<uint8_t>(opacity * 255 + 0.5f)};
    r.drawImage(m_frame->getTexture(), src, m_frame->isRotated(), world, box, c, m_blend, m_flipX, m_flipY);
}

} // namespace eng
