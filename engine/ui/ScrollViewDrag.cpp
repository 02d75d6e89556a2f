// Scroll view dragging and the spring back after a drag past an edge.
#include "engine/director/Scheduler.h"
#include "engine/input/Touch.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

namespace eng::ui {

namespace {
const std::string kBounceKey = "ScrollView.bounceBack";
}

void ScrollView::onTouchPhase(TouchEventType type, Touch* touch) {
    handleDrag(type, this, touch);
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    handleDrag(type, sender, touch);
}

void ScrollView::handleDrag(TouchEventType type, Widget* sender, Touch* touch) {
    switch (type) {
    case TouchEventType::BEGAN:
        stopBounceBack();
        m_dragging = false;
        m_dragStart = touch->getLocation();
        break;
    case TouchEventType::MOVED:
        if (!m_dragging && touch->getLocation().distance(m_dragStart) >= kDragThreshold) {
            m_dragging = true;
            if (sender != this)
                sender->cancelPress();
        }
        if (m_dragging)
            scrollBy(convertToNodeSpace(touch->getLocation()) -
                     convertToNodeSpace(touch->getPreviousLocation()));
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        // Even a tap that stopped a spring back must leave the container inside its range.
        startBounceBack();
        m_dragging = false;
        break;
    }
}

void ScrollView::scrollBy(Vec2 delta) {
    const Range r = range();
    const Size view = getContentSize();
    // One axis at a time: a drag past an edge meets resistance and a limit when bouncing, a wall if not.
    auto move = [&](float at, float d, float lo, float hi, float extent) {
        const float to = at + d;
        if (!m_bounce)
            return std::clamp(to, lo, hi);
        if (to >= lo && to <= hi)
            return to;
        const float over = extent * kMaxOvershoot;
        return std::clamp(at + d * kOvershootResistance, lo - over, hi + over);
    };
    Vec2 p = m_inner->getPosition();
    if (scrollsX())
        p.x = move(p.x, delta.x, r.minX, r.maxX, view.width);
    if (scrollsY())
        p.y = move(p.y, delta.y, r.minY, r.maxY, view.height);
    m_inner->setPosition(p);
}

void ScrollView::startBounceBack() {
    m_bounceFrom = m_inner->getPosition();
    m_bounceTo = clamped(m_bounceFrom);
    if (m_bounceTo == m_bounceFrom)
        return;
    m_bounceElapsed = 0;
    schedule([this](float dt) { stepBounceBack(dt); }, 0, kBounceKey);
}

void ScrollView::stepBounceBack(float dt) {
    m_bounceElapsed += dt;
    if (m_bounceElapsed >= kBounceBackTime - Scheduler::kTimeEpsilon) {
        m_inner->setPosition(m_bounceTo);
        unschedule(kBounceKey);
        return;
    }
    const float u = static_cast<float>(m_bounceElapsed / kBounceBackTime);
    const float eased = 1 - (1 - u) * (1 - u); // ease out: fast first, settling at the edge
    m_inner->setPosition(m_bounceFrom + (m_bounceTo - m_bounceFrom) * eased);
}

void ScrollView::stopBounceBack() {
    unschedule(kBounceKey);
}

bool ScrollView::isBouncingBack() const {
    return isScheduled(kBounceKey);
}

} // namespace eng::ui
