/*
 * Keeps a widget's touch, brightness, highlight and size state, ties its touch listener to being
 * in the running scene, and makes deep clones. State changes reach subclasses through
 * onDisplayStateChanged and onSizeChanged. Cloning asks the subclass for a fresh widget, copies
 * the properties and then clones the children.
 */
#include "engine/ui/Widget.h"

namespace eng::ui {

Widget::Widget() {
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Widget> Widget::create() {
    return Ptr<Widget>(new Widget);
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == m_touchEnabled)
        return;
    m_touchEnabled = enabled;
    // Off the scene only the flag is kept; onEnter registers the listener later.
    if (enabled && isRunning())
        listen();
    else if (!enabled)
        stopListening();
}

void Widget::setEnabled(bool enabled) {
    m_enabled = enabled;
    setBright(enabled);
}

void Widget::setBright(bool bright) {
    if (bright == m_bright)
        return;
    m_bright = bright;
    onDisplayStateChanged();
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted == m_highlighted)
        return;
    m_highlighted = highlighted;
    onDisplayStateChanged();
}

void Widget::setSwallowTouches(bool swallow) {
    m_swallow = swallow;
    if (m_listener)
        m_listener->setSwallowTouches(swallow);
}

Widget::DisplayState Widget::displayState() const {
    // A dimmed widget shows Disabled even while highlighted.
    if (!m_bright)
        return DisplayState::Disabled;
    return m_highlighted ? DisplayState::Pressed : DisplayState::Normal;
}

void Widget::setContentSize(Size size) {
    m_customSize = true;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::adaptSize(Size natural) {
    if (m_customSize)
        return;
    Node::setContentSize(natural);
    onSizeChanged();
}

void Widget::onEnter() {
    Node::onEnter();
    if (m_touchEnabled)
        listen();
}

void Widget::onExit() {
    stopListening();
    m_pressing = false;
    setHighlighted(false);
    Node::onExit();
}

void Widget::cleanup() {
    Node::cleanup();
    // With the pointer null a later onEnter makes a new listener; listen() returns early while one
    // is held.
    m_listener = nullptr;
}

Ptr<Widget> Widget::createCloneInstance() const {
    return create();
}

Ptr<Widget> Widget::clone() const {
    Ptr<Widget> copy = createCloneInstance();
    copy->copyProperties(this);
    // Children are read from the child host; plain nodes among them are left out.
    for (const auto& child : childHost()->getChildren())
        if (const auto* w = dynamic_cast<const Widget*>(child.get()))
            copy->addChild(w->clone().get(), child->getLocalZOrder());
    return copy;
}

void Widget::copyProperties(const Widget* from) {
    setName(from->getName());
    setTag(from->getTag());
    setUserData(from->getUserData());
    setLocalZOrder(from->getLocalZOrder());
    setPosition(from->getPosition());
    setAnchorPoint(from->getAnchorPoint());
    setScale(from->getScaleX(), from->getScaleY());
    setRotation(from->getRotation());
    setVisible(from->isVisible());
    setOpacity(from->getOpacity());
    setColor(from->getColor());
    // Set before copyOwnProperties, whose adaptSize calls must respect a copied outside size.
    // Node::setContentSize is named below because the virtual one would turn this flag on.
    m_customSize = from->m_customSize;
    Node::setContentSize(from->getContentSize());
    copyOwnProperties(from);
    onSizeChanged();
    // Assigned directly: setEnabled would overwrite the brightness, which is copied on its own.
    m_enabled = from->m_enabled;
    setBright(from->m_bright);
    setSwallowTouches(from->m_swallow);
    setTouchEnabled(from->m_touchEnabled);
}

} // namespace eng::ui
