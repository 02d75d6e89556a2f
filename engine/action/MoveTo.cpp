/*
 * Interpolates between two path ends that shift along with outside moves.
 */
#include "engine/action/MoveTo.h"

#include "engine/action/ActionMath.h"
#include "engine/scene/Node.h"

namespace eng {

Ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return Ptr<MoveTo>(new MoveTo(duration, position));
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = m_previous = target->getPosition();
    // m_end drifts during a run, so each start takes it afresh from m_position.
    m_end = m_position;
}

void MoveTo::update(float t) {
    // On a path from 0 to 100, an outside push of 10 shifts the path to 10 to 110, and the target
    // ends at 110.
    const Vec2 drift = m_target->getPosition() - m_previous;
    m_start = m_start + drift;
    m_end = m_end + drift;
    m_previous = tween::mix(m_start, m_end, t);
    m_target->setPosition(m_previous);
}

Ptr<Action> MoveTo::clone() const {
    return create(m_duration, m_position);
}

} // namespace eng
