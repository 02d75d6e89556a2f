/*
 * Blends the angle linearly from the one found at the start.
 */
#include "engine/action/RotateTo.h"

#include "engine/action/ActionMath.h"
#include "engine/scene/Node.h"

namespace eng {

Ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return Ptr<RotateTo>(new RotateTo(duration, degrees));
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getRotation();
}

void RotateTo::update(float t) {
    // Sets the angle outright, so turns made by others meanwhile are overwritten, unlike the drift
    // that MoveTo keeps.
    m_target->setRotation(tween::mix(m_start, m_end, t));
}

Ptr<Action> RotateTo::clone() const {
    return create(m_duration, m_end);
}

} // namespace eng
