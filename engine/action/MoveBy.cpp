/*
 * Turns an offset into a MoveTo path once the start position is known.
 */
#include "engine/action/MoveBy.h"

namespace eng {

Ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return Ptr<MoveBy>(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // Must follow the base call, which sets m_start and fills m_end with an unused position.
    m_end = m_start + m_delta;
}

Ptr<Action> MoveBy::clone() const {
    return create(m_duration, m_delta);
}

} // namespace eng
