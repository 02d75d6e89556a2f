/*
 * Blends a node's scale from the value read in startWithTarget to a fixed end value.
 */
#include "engine/action/ScaleTo.h"

#include "engine/action/ActionMath.h"
#include "engine/scene/Node.h"

namespace eng {

Ptr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return Ptr<ScaleTo>(new ScaleTo(duration, scaleX, scaleY));
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    m_target->setScale(tween::mix(m_startX, m_endX, t), tween::mix(m_startY, m_endY, t));
}

Ptr<Action> ScaleTo::clone() const {
    // Passes on the end scale only; a copy reads its own start scale when it starts.
    return create(m_duration, m_endX, m_endY);
}

} // namespace eng
