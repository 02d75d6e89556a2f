/*
 * Turns an angle offset into a RotateTo once the start angle is known.
 */
#include "engine/action/RotateBy.h"

namespace eng {

Ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return Ptr<RotateBy>(new RotateBy(duration, degrees));
}

void RotateBy::startWithTarget(Node* target) {
    RotateTo::startWithTarget(target);
    // Not wrapped at 360, so 350 plus 20 ends at 370 and turns the short way.
    m_end = m_start + m_delta;
}

Ptr<Action> RotateBy::clone() const {
    return create(m_duration, m_delta);
}

} // namespace eng
