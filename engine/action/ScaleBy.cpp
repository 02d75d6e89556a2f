/*
 * Sets a node's end scale to a multiple of its scale at the start and leaves the blending to
 * ScaleTo::update.
 */
#include "engine/action/ScaleBy.h"

namespace eng {

Ptr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return Ptr<ScaleBy>(new ScaleBy(duration, factorX, factorY));
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale just read by the base call: 2 with factor 1.5 ends at 3.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

Ptr<Action> ScaleBy::clone() const {
    return create(m_duration, m_factorX, m_factorY);
}

} // namespace eng
