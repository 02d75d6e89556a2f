/*
 * Blends the target's colour, channel by channel, from the one read in startWithTarget to a fixed
 * end colour.
 */
#include "engine/action/TintTo.h"

#include "engine/action/ActionMath.h"
#include "engine/scene/Node.h"

namespace eng {

Ptr<TintTo> TintTo::create(float duration, Color3B color) {
    return Ptr<TintTo>(new TintTo(duration, color));
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getColor();
}

void TintTo::update(float t) {
    m_target->setColor({tween::mix(m_start.r, m_end.r, t), tween::mix(m_start.g, m_end.g, t),
                        tween::mix(m_start.b, m_end.b, t)});
}

Ptr<Action> TintTo::clone() const {
    // Passes on the end colour only; a copy reads its own start colour when it starts.
    return create(m_duration, m_end);
}

} // namespace eng
