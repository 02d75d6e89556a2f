/*
 * Manages a panel's two optional backgrounds, a colour layer and a picture, as child nodes that
 * follow the panel's content size. Each is created when first needed; switching the colour off
 * only hides its layer, while losing the picture removes its sprite. Visiting the panel wraps the
 * whole subtree in a clip rectangle when clipping is on.
 */
#include "engine/ui/Layout.h"

#include "engine/render/Renderer.h"

namespace eng::ui {

Layout::Layout() {
    setAnchorPoint({0, 0});
}

Ptr<Layout> Layout::create() {
    return Ptr<Layout>(new Layout);
}

void Layout::placeBackground(Node* background) {
    background->setContentSize(getContentSize());
    // The setters come through here repeatedly, but a node may be added to its parent only once.
    if (background->getParent() != this)
        addChild(background, kBackgroundZ);
}

void Layout::setBackgroundColor(Color3B color) {
    m_bgColor = color;
    setBackgroundColorEnabled(true);
}

// The value is kept even without a layer, and is used when one is made.
void Layout::setBackgroundColorOpacity(uint8_t opacity) {
    m_bgOpacity = opacity;
    if (m_bgLayer)
        m_bgLayer->setOpacity(opacity);
}

void Layout::setBackgroundColorEnabled(bool enabled) {
    m_colorEnabled = enabled;
    if (!enabled) {
        if (m_bgLayer)
            m_bgLayer->setVisible(false);
        return;
    }
    if (!m_bgLayer)
        m_bgLayer =
            LayerColor::create({m_bgColor.r, m_bgColor.g, m_bgColor.b, m_bgOpacity}, getContentSize());
    m_bgLayer->setColor(m_bgColor);
    m_bgLayer->setOpacity(m_bgOpacity);
    m_bgLayer->setVisible(true);
    placeBackground(m_bgLayer.get());
}

void Layout::setBackgroundImage(const std::string& name, TextureResType type) {
    m_bgImageName = name;
    m_bgImageType = type;
    Ptr<SpriteFrame> frame = loadImageFrame(name, type);
    // An empty name, or one that cannot be loaded, takes the old picture away.
    if (!frame) {
        if (m_bgImage)
            m_bgImage->removeFromParent();
        m_bgImage = nullptr;
        return;
    }
    if (!m_bgImage) {
        m_bgImage = Sprite::create();
        m_bgImage->setAnchorPoint({0, 0});
    }
    m_bgImage->setSpriteFrame(frame.get());
    placeBackground(m_bgImage.get());
}

void Layout::onSizeChanged() {
    if (m_bgLayer)
        m_bgLayer->setContentSize(getContentSize());
    if (m_bgImage)
        m_bgImage->setContentSize(getContentSize());
}

void Layout::visit(Renderer& r, const Affine& parentWorld, float parentOpacity, Color3B parentColor) {
    if (!m_clip || !isVisible()) {
        Widget::visit(r, parentWorld, parentOpacity, parentColor);
        return;
    }
    // The clip needs the panel's own transform on top of its parent's, whereas Widget::visit gets
    // the parent's alone. Each push must be matched by the pop below, or the clip would carry over
    // to later nodes.
    r.pushClip(parentWorld * getNodeToParentTransform(), getContentSize());
    Widget::visit(r, parentWorld, parentOpacity, parentColor);
    r.popClip();
}

Ptr<Widget> Layout::createCloneInstance() const {
    return create();
}

void Layout::copyOwnProperties(const Widget* from) {
    const auto* src = dynamic_cast<const Layout*>(from);
    if (!src)
        return;
    // Colour and opacity go first, because enabling the background builds the layer from them.
    m_bgColor = src->m_bgColor;
    m_bgOpacity = src->m_bgOpacity;
    if (src->m_colorEnabled)
        setBackgroundColorEnabled(true);
    if (!src->m_bgImageName.empty())
        setBackgroundImage(src->m_bgImageName, src->m_bgImageType);
    m_clip = src->m_clip;
}

} // namespace eng::ui
