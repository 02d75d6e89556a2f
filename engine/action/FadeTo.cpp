/*
 * Blends opacity between the value found at the start and the requested end.
 */
#include "engine/action/FadeTo.h"

#include "engine/action/ActionMath.h"
#include "engine/scene/Node.h"

namespace eng {

Ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return Ptr<FadeTo>(new FadeTo(duration, opacity));
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start, not at creation, so a fade run after another action begins from what that one
    // left.
    m_start = target->getOpacity();
}

void FadeTo::update(float t) {
    // Overwrites any opacity set by others since the last step.
    m_target->setOpacity(tween::mix(m_start, m_end, t));
}

Ptr<Action> FadeTo::clone() const {
    return create(m_duration, m_end);
}

} // namespace eng
