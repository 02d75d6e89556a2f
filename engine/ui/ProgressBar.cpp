/*
 * Draws a horizontal slice of a sprite frame. loadTexture sets the frame and offers its untrimmed
 * size to the widget, while draw() cuts the target and the source rectangle in the same
 * proportion, so the picture is cropped and not squeezed.
 */
#include "engine/ui/ProgressBar.h"

#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace eng::ui {

ProgressBar::ProgressBar() = default;

Ptr<ProgressBar> ProgressBar::create() {
    return Ptr<ProgressBar>(new ProgressBar);
}

Ptr<ProgressBar> ProgressBar::create(const std::string& name, TextureResType type, float percent) {
    Ptr<ProgressBar> b = create();
    b->loadTexture(name, type);
    b->setPercent(percent);
    return b;
}

void ProgressBar::loadTexture(const std::string& name, TextureResType type) {
    m_name = name;
    m_type = type;
    m_frame = loadImageFrame(name, type);
    adaptSize(m_frame ? m_frame->getOriginalSize() : Size{});
}

void ProgressBar::setPercent(float percent) {
    // NaN is caught first because std::clamp would return it unchanged.
    m_percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 100.0f);
}

void ProgressBar::draw(Renderer& r, const Affine& world, float opacity, Color3B color) {
    if (!m_frame || m_percent <= 0)
        return;
    const Rect src = m_frame->getRect();
    const Size full = m_frame->getOriginalSize(), s = getContentSize();
    if (full.width <= 0 || full.height <= 0 || src.size.width <= 0)
        return;
    // Where the trimmed picture sits in the box, as a sprite draws it.
    const float sx = s.width / full.width, sy = s.height / full.height;
    // A picture 100 wide, trimmed to 80 with no offset, in a widget 200 wide has sx 2, x0 20 and w
    // 160.
    const float x0 = ((full.width - src.size.width) / 2 + m_frame->getOffset().x) * sx;
    const float y0 = ((full.height - src.size.height) / 2 + m_frame->getOffset().y) * sy;
    const float w = src.size.width * sx;
    // The percent counts over the whole box, trimmed margins included. In that example 25% shows
    // 50: from the left 20 to 50 is drawn, from the right 150 to 180. At 5% from the left only
    // margin is reached and nothing is drawn.
    const float shown = s.width * m_percent / 100;
    const float lo = m_direction == ProgressDirection::Left ? 0 : s.width - shown;
    const float from = std::max(lo, x0), to = std::min(lo + shown, x0 + w);
    if (to <= from)
        return;
    // The visible share of the source, along the picture's width (down the sheet when rotated).
    const float a = (from - x0) / w * src.size.width, b = (to - x0) / w * src.size.width;
    // For 20 to 50 above, a is 0 and b is 15 source pixels. A rotated frame keeps its width and
    // height as in the upright picture, so only the origin moves along y.
    Rect part = src;
    part.size.width = b - a;
    if (m_frame->isRotated())
        part.origin.y += a;
    else
        part.origin.x += a;
    const Color4B c{color.r, color.g, color.b, static_cast<uint8_t>(opacity * 255 + 0.5f)};
    r.drawImage(m_frame->getTexture(), part, m_frame->isRotated(), world,
                {from, y0, to - from, src.size.height * sy}, c);
}

Ptr<Widget> ProgressBar::createCloneInstance() const {
    return create();
}

void ProgressBar::copyOwnProperties(const Widget* from) {
    const auto* src = dynamic_cast<const ProgressBar*>(from);
    if (!src)
        return;
    // Goes through loadTexture so that the clone gets its frame and size too; the percent is
    // already clamped and is copied directly.
    loadTexture(src->m_name, src->m_type);
    m_percent = src->m_percent;
    m_direction = src->m_direction;
}

} // namespace eng::ui
