/*
 * Scrolls by moving an inner container under a clipping node: the view holds m_clip, which holds
 * m_inner, which holds the children. Positions are zero or negative offsets within range(). The
 * jumps, a resize and cloning all end in setInnerContainerPosition, which clamps.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace eng::ui {

ScrollView::ScrollView() : m_clip(ClippingRectNode::create({})), m_inner(Layout::create()) {
    setAnchorPoint({0, 0});
    // The view's own addChild forwards to m_inner, so the base version is called to attach the
    // clip to the view itself.
    Node::addChild(m_clip.get());
    m_clip->addChild(m_inner.get());
    setTouchEnabled(true);
}

Ptr<ScrollView> ScrollView::create() {
    return Ptr<ScrollView>(new ScrollView);
}

void ScrollView::addChild(Node* child, int zOrder, int tag) {
    m_inner->addChild(child, zOrder, tag);
}

void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == m_inner.get())
        m_inner->removeChild(child, cleanup);
    else
        Widget::removeChild(child, cleanup);
}

void ScrollView::setInnerContainerSize(Size size) {
    // The size asked for is kept apart from the enlarged one, so a view that grows and shrinks
    // again returns to it. Asking for 300 by 500 in a 400 by 400 view gives 400 by 500 at y -100.
    m_innerRequested = size;
    const Size view = getContentSize();
    m_inner->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    m_inner->setPosition(0, view.height - m_inner->getContentSize().height);
}

void ScrollView::onSizeChanged() {
    m_clip->setContentSize(getContentSize());
    // Saved first because setInnerContainerSize moves the container back to its top-left corner.
    const Vec2 keep = m_inner->getPosition();
    setInnerContainerSize(m_innerRequested);
    setInnerContainerPosition(keep);
}

ScrollView::Range ScrollView::range() const {
    const Size view = getContentSize(), inner = m_inner->getContentSize();
    // With a view 400 high and a container 1000 high, y runs from -600 (top shown) to 0 (bottom
    // shown). The min with 0 keeps lower bounds from passing the upper ones, as std::clamp
    // requires.
    return {std::min(0.0f, view.width - inner.width), 0, std::min(0.0f, view.height - inner.height), 0};
}

Vec2 ScrollView::clamped(Vec2 p) const {
    const Range r = range();
    return {std::clamp(p.x, r.minX, r.maxX), std::clamp(p.y, r.minY, r.maxY)};
}

void ScrollView::setInnerContainerPosition(Vec2 position) {
    // A spring back still scheduled would overwrite the new position on its next step.
    stopBounceBack();
    m_inner->setPosition(clamped(position));
}

void ScrollView::jumpToTop() {
    setInnerContainerPosition({m_inner->getPositionX(), range().minY});
}

void ScrollView::jumpToBottom() {
    setInnerContainerPosition({m_inner->getPositionX(), range().maxY});
}

void ScrollView::jumpToLeft() {
    setInnerContainerPosition({range().maxX, m_inner->getPositionY()});
}

void ScrollView::jumpToRight() {
    setInnerContainerPosition({range().minX, m_inner->getPositionY()});
}

void ScrollView::jumpToPercentVertical(float percent) {
    const Range r = range();
    // In that example 25 percent gives -600 * 0.75 = -450. The horizontal version needs no
    // inversion, as its left edge is at 0.
    setInnerContainerPosition(
        {m_inner->getPositionX(), r.minY * (1 - std::clamp(percent, 0.0f, 100.0f) / 100)});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    const Range r = range();
    setInnerContainerPosition({r.minX * std::clamp(percent, 0.0f, 100.0f) / 100, m_inner->getPositionY()});
}

void ScrollView::jumpToPercentBothDirection(Vec2 percent) {
    jumpToPercentVertical(percent.y);
    jumpToPercentHorizontal(percent.x);
}

Ptr<Widget> ScrollView::createCloneInstance() const {
    return create();
}

void ScrollView::copyOwnProperties(const Widget* from) {
    const auto* src = dynamic_cast<const ScrollView*>(from);
    if (!src)
        return;
    m_direction = src->m_direction;
    m_bounce = src->m_bounce;
    setClippingEnabled(src->isClippingEnabled());
    // The size comes before the position, which is clamped against it.
    setInnerContainerSize(src->m_innerRequested);
    setInnerContainerPosition(src->getInnerContainerPosition());
}

} // namespace eng::ui
