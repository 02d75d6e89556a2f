/*
 * Shows one picture through a child sprite kept at z -1, below children added at 0 or higher.
 * Loading records the source for clones, offers the picture's size to the widget and then fits the
 * sprite.
 */
#include "engine/ui/ImageView.h"

namespace eng::ui {

ImageView::ImageView() : m_sprite(Sprite::create()) {
    addChild(m_sprite.get(), -1);
}

Ptr<ImageView> ImageView::create() {
    return Ptr<ImageView>(new ImageView);
}

Ptr<ImageView> ImageView::create(const std::string& name, TextureResType type) {
    Ptr<ImageView> v = create();
    v->loadTexture(name, type);
    return v;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    m_name = name;
    m_type = type;
    m_sprite->setSpriteFrame(loadImageFrame(name, type).get());
    adaptSize(m_sprite->getContentSize());
    // Called directly, so the new picture is stretched and centred even when the widget's own size
    // stays the same.
    onSizeChanged();
}

void ImageView::onSizeChanged() {
    const Size s = getContentSize();
    if (hasCustomSize())
        m_sprite->setContentSize(s);
    m_sprite->setPosition(s.width / 2, s.height / 2);
}

Ptr<Widget> ImageView::createCloneInstance() const {
    return create();
}

void ImageView::copyOwnProperties(const Widget* from) {
    if (const auto* src = dynamic_cast<const ImageView*>(from))
        loadTexture(src->m_name, src->m_type);
}

} // namespace eng::ui
