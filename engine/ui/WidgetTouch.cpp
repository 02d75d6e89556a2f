// Widget hit testing and the press phases.
#include "engine/input/Touch.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

bool Widget::hitTest(Vec2 world) const {
    const Affine t = getNodeToWorldTransform();
    // A zero determinant, as with scaleX 0, means the transform has no inverse, so the world point
    // cannot be brought into the widget's space.
    if (t.a * t.d - t.b * t.c == 0) // squashed flat: nothing to touch
        return false;
    const Size s = getContentSize();
    return Rect{0, 0, s.width, s.height}.containsPoint(convertToNodeSpace(world));
}

// Checks the whole parent chain, so a button scrolled out of a clipping view cannot be pressed
// where it is cut off.
bool Widget::isClippingParentContainsPoint(Vec2 world) const {
    for (const Node* n = getParent(); n; n = n->getParent())
        if (const auto* w = dynamic_cast<const Widget*>(n); w && w->clipsChildren() && !w->hitTest(world))
            return false;
    return true;
}

bool Widget::isAncestorsEnabled() const {
    for (const Node* n = getParent(); n; n = n->getParent())
        if (const auto* w = dynamic_cast<const Widget*>(n); w && !w->isEnabled())
            return false;
    return true;
}

void Widget::cancelPress() {
    m_pressing = false;
    setHighlighted(false);
}

void Widget::listen() {
    // Both onEnter and setTouchEnabled may call this; at most one listener is held.
    if (m_listener)
        return;
    m_listener = TouchOneByOneListener::create();
    m_listener->setSwallowTouches(m_swallow);
    // The handlers hold a plain pointer to this widget and do not keep it alive.
    m_listener->onTouchBegan = [this](Touch* t) { return touchBegan(t); };
    m_listener->onTouchMoved = [this](Touch* t) { touchMoved(t); };
    m_listener->onTouchEnded = [this](Touch* t) { touchFinished(t, false); };
    m_listener->onTouchCancelled = [this](Touch* t) { touchFinished(t, true); };
    addEventListener(m_listener);
}

void Widget::stopListening() {
    if (!m_listener)
        return;
    removeEventListener(m_listener.get());
    m_listener = nullptr;
    cancelPress(); // its release will not come
}

bool Widget::touchBegan(Touch* touch) {
    const Vec2 at = touch->getLocation();
    if (!m_enabled || !m_touchEnabled || !isVisibleOnScreen() || !isAncestorsEnabled() || !hitTest(at) ||
        !isClippingParentContainsPoint(at))
        return false;
    Ptr<Widget> keep(this); // a callback may remove this widget
    // The move position is set as well, because a touch cancelled before any move reports it as
    // its end.
    m_touchBegan = m_touchMoved = at;
    m_pressing = true;
    setHighlighted(true);
    report(TouchEventType::BEGAN, touch);
    return true;
}

void Widget::touchMoved(Touch* touch) {
    Ptr<Widget> keep(this);
    m_touchMoved = touch->getLocation();
    // The highlight follows the finger out of the box and back in, but stays off after
    // cancelPress. MOVED is reported either way.
    setHighlighted(m_pressing && hitTest(m_touchMoved));
    report(TouchEventType::MOVED, touch);
}

void Widget::touchFinished(Touch* touch, bool cancelled) {
    Ptr<Widget> keep(this);
    m_touchEnded = cancelled ? m_touchMoved : touch->getLocation();
    // ENDED needs a press that still counts and a release inside the box; a system cancel, a
    // cancelPress or a release outside gives CANCELED. The result is fixed before report, so a
    // cancelPress made during it comes too late.
    const bool inside = !cancelled && m_pressing && hitTest(m_touchEnded);
    // The state is cleared before reporting, so callbacks see a released widget.
    m_pressing = false;
    setHighlighted(false);
    report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED, touch);
}

// Tells the widget itself first, then its widget ancestors from the nearest up, and the user
// callback last. An ancestor that calls cancelPress on a move thus acts before the callback hears
// of that move.
void Widget::report(TouchEventType type, Touch* touch) {
    onTouchPhase(type, touch);
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* w = dynamic_cast<Widget*>(n))
            w->interceptTouchEvent(type, this, touch);
    if (m_callback) {
        auto callback = m_callback; // the callback may replace itself
        callback(this, type);
    }
}

} // namespace eng::ui
