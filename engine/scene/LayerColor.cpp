/*
 * Fills the node's content box with one colour, kept as the node's own colour and opacity so that
 * the usual cascade applies to it.
 */
#include "engine/scene/LayerColor.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace eng {

Ptr<LayerColor> LayerColor::create(Color4B color) {
    return create(color, Director::instance().getWinSize());
}

Ptr<LayerColor> LayerColor::create(Color4B color, Size size) {
    Ptr<LayerColor> l(new LayerColor);
    l->setColor({color.r, color.g, color.b});
    l->setOpacity(color.a);
    l->setContentSize(size);
    return l;
}

void LayerColor::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    const Size s = getContentSize();
    // The colour and opacity arrive already combined with the ancestors'; 128 / 255 rounds back to
    // 128.
    r.drawSolid({{0, 0}, {s.width, 0}, {s.width, s.height}, {0, s.height}}, world,
                {color.r, color.g, color.b, static_cast<uint8_t>(opacity * 255 + 0.5f)});
}

} // namespace eng
